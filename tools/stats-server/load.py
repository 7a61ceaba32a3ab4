#!/usr/bin/env python3
"""Loopback load runs against a running stats-server, measured by hand (figures are never asserted).

  load.py slow  [--port 7070] [--clients 40] [--interval 3] [--seconds 30]
      slow clients that send a header line every few seconds and never finish, while one normal
      game-start report every 0.5 s is timed
  load.py trickle [--port 7070] [--clients 1000] [--byte-interval 0.5] [--reports 60] [--gap 0.25]
                  [--timeout 10]
      slow clients that send their request one byte at a time and never finish it (reconnecting when
      the server cuts them off), while normal game-start reports, one every gap and each on a
      connection of its own, are timed
  load.py burst [--port 7070] [--connections 10000] [--timeout 10] [--processes 8]
      that many connections at once, each sending one game-start report

All register the device "load-device" first. The script raises its own open-file limit to the hard
limit; that must be above the number of connections. Throughput is measured with wrk, e.g. with a POST script of the same form body:
  wrk -t4 -c64 -d15s --latency -s post.lua http://127.0.0.1:7070/api/event/gamestart
"""
import argparse
import asyncio
import math
import multiprocessing
import resource
import statistics
import time

BODY = b"device_id=load-device&game_id=39&data=%7B%7D"


def request(path, body, close=True):
    return (f"POST {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            f"Content-Length: {len(body)}\r\n"
            + ("Connection: close\r\n" if close else "") + "\r\n").encode() + body


async def exchange(port, data, timeout):
    reader, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), timeout)
    try:
        writer.write(data)
        await writer.drain()
        line = await asyncio.wait_for(reader.readline(), timeout)
        await asyncio.wait_for(reader.read(), timeout)
        return line.decode(errors="replace").strip()
    finally:
        writer.close()


async def register(port):
    status = await exchange(port, request("/api/device", b"device_id=load-device"), 10)
    assert " 200 " in status + " ", status


async def slow_client(port, interval, stop, counts):
    while not stop.is_set():
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
            writer.write(b"POST /api/event/gamestart HTTP/1.1\r\nHost: 127.0.0.1\r\n")
            await writer.drain()
            while not stop.is_set():
                await asyncio.sleep(interval)
                if reader.at_eof():
                    break
                writer.write(b"X-Slow: 1\r\n")
                await writer.drain()
            writer.close()
        except (ConnectionError, OSError):
            pass
        counts["cut"] += 0 if stop.is_set() else 1


async def slow(args):
    await register(args.port)
    stop = asyncio.Event()
    counts = {"cut": 0}
    slow_tasks = [asyncio.create_task(slow_client(args.port, args.interval, stop, counts))
                  for _ in range(args.clients)]
    await asyncio.sleep(1)
    ok, failed, latencies = 0, {}, []
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        start = time.monotonic()
        try:
            status = await exchange(args.port, request("/api/event/gamestart", BODY), 5)
            if " 200 " in status + " ":
                ok += 1
                latencies.append(time.monotonic() - start)
            else:
                failed[status] = failed.get(status, 0) + 1
        except asyncio.TimeoutError:
            failed["timeout"] = failed.get("timeout", 0) + 1
        except (ConnectionError, OSError) as e:
            failed[type(e).__name__] = failed.get(type(e).__name__, 0) + 1
        await asyncio.sleep(max(0, 0.5 - (time.monotonic() - start)))
    stop.set()
    for task in slow_tasks:
        task.cancel()
    await asyncio.gather(*slow_tasks, return_exceptions=True)
    print(f"slow clients: {args.clients}, a header line every {args.interval} s, {args.seconds} s")
    print(f"  normal requests: {ok} ok, failed: {failed or 0}")
    if latencies:
        print(f"  latency: median {statistics.median(latencies) * 1000:.1f} ms, "
              f"max {max(latencies) * 1000:.1f} ms")
    print(f"  slow connections closed by the server: {counts['cut']}")


async def trickle_client(port, interval, stop, counts):
    text = b"POST /api/event/gamestart HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    line = b"X-Slow: 1\r\n"
    while not stop.is_set():
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
        except (ConnectionError, OSError):
            counts["connect failed"] += 1
            await asyncio.sleep(interval)
            continue
        counts["open"] += 1
        sent = 0
        try:
            while not stop.is_set() and not reader.at_eof():
                byte = text[sent] if sent < len(text) else line[(sent - len(text)) % len(line)]
                writer.write(bytes([byte]))
                await writer.drain()
                sent += 1
                await asyncio.sleep(interval)
        except (ConnectionError, OSError):
            pass
        counts["open"] -= 1
        if not stop.is_set():
            counts["cut"] += 1
        writer.close()


async def timed_report(port, start_at, timeout, outcomes, latencies):
    await asyncio.sleep(max(0, start_at - time.monotonic()))
    start = time.monotonic()
    try:
        status = await exchange(port, request("/api/event/gamestart", BODY), timeout)
        key = status.split(" ")[1] if " " in status else "closed without an answer"
    except asyncio.TimeoutError:
        key = "timeout"
    except (ConnectionError, OSError) as e:
        key = type(e).__name__
    outcomes[key] = outcomes.get(key, 0) + 1
    if key == "200":
        latencies.append(time.monotonic() - start)


async def trickle(args):
    await register(args.port)
    stop = asyncio.Event()
    counts = {"open": 0, "cut": 0, "connect failed": 0}
    slow_tasks = [asyncio.create_task(trickle_client(args.port, args.byte_interval, stop, counts))
                  for _ in range(args.clients)]
    # Every slow client connects and starts its request before the first report.
    while counts["open"] + counts["connect failed"] < args.clients:
        await asyncio.sleep(0.05)
    opened = counts["open"]
    await asyncio.sleep(1)
    outcomes, latencies = {}, []
    first = time.monotonic()
    await asyncio.gather(*(timed_report(args.port, first + i * args.gap, args.timeout, outcomes, latencies)
                           for i in range(args.reports)))
    still_open = counts["open"]
    stop.set()
    for task in slow_tasks:
        task.cancel()
    await asyncio.gather(*slow_tasks, return_exceptions=True)
    print(f"trickling clients: {args.clients} ({opened} connected), a byte every {args.byte_interval} s")
    print(f"  reports: {args.reports}, one every {args.gap} s, {args.timeout} s time-out; "
          f"outcomes: {dict(sorted(outcomes.items()))}")
    if latencies:
        ordered = sorted(latencies)
        p99 = ordered[max(0, math.ceil(0.99 * len(ordered)) - 1)]
        print(f"  latency of the answered: median {statistics.median(ordered) * 1000:.1f} ms, "
              f"p99 {p99 * 1000:.1f} ms, max {ordered[-1] * 1000:.1f} ms")
    print(f"  slow connections cut off by the server: {counts['cut']}, open at the end: {still_open}")


async def burst_share(port, connections, timeout, start_at):
    results = {}

    async def one():
        try:
            status = await exchange(port, request("/api/event/gamestart", BODY), timeout)
            key = status.split(" ")[1] if " " in status else "closed without an answer"
        except asyncio.TimeoutError:
            key = "timeout"
        except ConnectionResetError:
            key = "reset"
        except (ConnectionError, OSError) as e:
            key = type(e).__name__
        results[key] = results.get(key, 0) + 1

    await asyncio.sleep(max(0, start_at - time.time()))
    await asyncio.gather(*(one() for _ in range(connections)))
    return results


def burst_process(port, connections, timeout, start_at, queue):
    queue.put(asyncio.run(burst_share(port, connections, timeout, start_at)))


def burst(args):
    asyncio.run(register(args.port))
    # Several processes, so that no client lags behind its own connections by seconds.
    queue = multiprocessing.Queue()
    start_at = time.time() + 1
    shares = [args.connections // args.processes + (i < args.connections % args.processes)
              for i in range(args.processes)]
    workers = [multiprocessing.Process(target=burst_process,
                                       args=(args.port, share, args.timeout, start_at, queue))
               for share in shares]
    for worker in workers:
        worker.start()
    results = {}
    for _ in workers:
        for key, count in queue.get().items():
            results[key] = results.get(key, 0) + count
    for worker in workers:
        worker.join()
    print(f"burst: {args.connections} simultaneous connections from {args.processes} processes, "
          f"{args.timeout} s time-out, {time.time() - start_at:.1f} s")
    print(f"  outcomes: {dict(sorted(results.items()))}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["slow", "trickle", "burst"])
    parser.add_argument("--port", type=int, default=7070)
    parser.add_argument("--clients", type=int)
    parser.add_argument("--interval", type=float, default=3)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--byte-interval", type=float, default=0.5)
    parser.add_argument("--reports", type=int, default=60)
    parser.add_argument("--gap", type=float, default=0.25)
    parser.add_argument("--connections", type=int, default=10000)
    parser.add_argument("--timeout", type=float, default=10)
    parser.add_argument("--processes", type=int, default=8)
    args = parser.parse_args()
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    if args.mode == "slow":
        args.clients = args.clients or 40
        asyncio.run(slow(args))
    elif args.mode == "trickle":
        args.clients = args.clients or 1000
        asyncio.run(trickle(args))
    else:
        burst(args)


if __name__ == "__main__":
    main()
