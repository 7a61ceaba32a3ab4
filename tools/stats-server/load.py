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

  load.py stores [--server build-rel/tools/stats-server/stats-server] [--connections 64] [--seconds 15]
                 [--trial-seconds 10] [--processes 4] [--server-cpus 0,1]
      the whole run for both stores: a throw-away PostgreSQL on loopback (scratch-postgres.sh), then for
      SQLite and for PostgreSQL reports/s and latency with that many keep-alive connections (and for
      PostgreSQL behind two stats servers, the connections shared between them); then, under
      the same load, the stats server killed with SIGKILL and started again (both stores), and PostgreSQL
      restarted (fast shutdown). Every report carries its own id; afterwards the rows are counted
      against the acknowledged reports: none may be lost or doubled. A report that was stored but never
      answered (the server died before it could) is counted apart: its client saw an error, not a 200.

All register the device "load-device" first. The script raises its own open-file limit to the hard
limit; that must be above the number of connections. Throughput is measured with wrk, e.g. with a POST script of the same form body:
  wrk -t4 -c64 -d15s --latency -s post.lua http://127.0.0.1:7070/api/event/gamestart
"""
import argparse
import asyncio
import collections
import math
import multiprocessing
import os
import resource
import shutil
import signal
import socket
import sqlite3
import statistics
import subprocess
import tempfile
import time
import urllib.parse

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


# --- both stores, measured and faulted in one run -------------------------------------------------

HERE = os.path.dirname(os.path.abspath(__file__))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


async def read_answer(reader):
    line = await reader.readline()
    if not line:
        raise ConnectionError("closed")
    status = int(line.split(b" ")[1])
    length, close = 0, False
    while True:
        header = await reader.readline()
        if not header:
            raise ConnectionError("closed in the headers")
        if header in (b"\r\n", b"\n"):
            break
        name, _, value = header.decode("latin-1").partition(":")
        if name.strip().lower() == "content-length":
            length = int(value)
        elif name.strip().lower() == "connection" and "close" in value.lower():
            close = True
    await reader.readexactly(length)
    return status, close


async def reporting_connection(port, tag, end, out):
    reader = writer = None
    seq = 0
    while time.time() < end:
        if writer is None:
            try:
                reader, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), 5)
            except (OSError, asyncio.TimeoutError):
                out["failures"]["connect"] += 1
                await asyncio.sleep(0.05)
                continue
        report = f"{tag}-{seq}"
        seq += 1
        body = f"device_id=load-device&game_id=39&data={report}".encode()
        started = time.monotonic()
        try:
            writer.write(request("/api/event/gamestart", body, close=False))
            await writer.drain()
            status, close = await asyncio.wait_for(read_answer(reader), 15)
        except (OSError, ConnectionError, asyncio.TimeoutError, asyncio.IncompleteReadError, ValueError) as e:
            out["failures"][type(e).__name__] += 1
            writer.close()
            writer = None
            continue
        if status == 200:
            out["acked"].append(report)
            out["latencies"].append(time.monotonic() - started)
        else:
            out["failures"][f"HTTP {status}"] += 1
        if close:
            writer.close()
            writer = None
    if writer is not None:
        writer.close()


def reporting_process(ports, connections, start_at, seconds, index, queue):
    async def share():
        out = {"acked": [], "latencies": [], "failures": collections.Counter()}
        await asyncio.sleep(max(0, start_at - time.time()))
        end = start_at + seconds
        await asyncio.gather(*(reporting_connection(ports[c % len(ports)], f"p{index}c{c}", end, out)
                               for c in range(connections)))
        return out
    out = asyncio.run(share())
    out["failures"] = dict(out["failures"])
    queue.put(out)


def run_load(ports, connections, processes, seconds, faults=()):
    """Reports on that many connections, shared among the servers' ports, for that long; each fault is
    (seconds in, what to do)."""
    queue = multiprocessing.Queue()
    start_at = time.time() + 0.5
    shares = [connections // processes + (i < connections % processes) for i in range(processes)]
    workers = [multiprocessing.Process(target=reporting_process, args=(ports, share, start_at, seconds, i, queue))
               for i, share in enumerate(shares)]
    for worker in workers:
        worker.start()
    for at, fault in faults:
        time.sleep(max(0, start_at + at - time.time()))
        fault()
    results = [queue.get() for _ in workers]
    for worker in workers:
        worker.join()
    acked, latencies, failures = [], [], collections.Counter()
    for result in results:
        acked += result["acked"]
        latencies += result["latencies"]
        failures.update(result["failures"])
    return acked, latencies, dict(failures)


class Postgres:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="stats-load-pg-")
        url = subprocess.check_output([os.path.join(HERE, "scratch-postgres.sh"), "start", self.folder],
                                      text=True).strip()
        parts = urllib.parse.urlsplit(url)
        self.password = urllib.parse.unquote(parts.password)
        # The server gets its password from the environment, never on its command line.
        self.base = f"postgresql://{parts.username}@{parts.hostname}:{parts.port}/"
        self.made = 0

    def env(self):
        return dict(os.environ, PGPASSWORD=self.password)

    def psql(self, database, sql):
        return subprocess.check_output(["psql", self.base + database, "-v", "ON_ERROR_STOP=1", "-Atc", sql],
                                       env=self.env(), text=True)

    def new_database(self):
        self.made += 1
        name = f"load_{self.made}"
        self.psql("postgres", f"CREATE DATABASE {name}")
        return self.base + name

    def restart(self):
        subprocess.check_call([os.path.join(HERE, "scratch-postgres.sh"), "restart", self.folder])

    def stop(self):
        subprocess.call([os.path.join(HERE, "scratch-postgres.sh"), "stop", self.folder])


class Server:
    def __init__(self, program, db, env, log, cpus=None):
        self.program, self.db, self.env, self.log, self.cpus = program, db, env, log, cpus
        self.port = free_port()
        self.process = None
        self.start()

    def start(self):
        pinned = ["taskset", "-c", self.cpus] if self.cpus else []
        self.process = subprocess.Popen(pinned + [self.program, "--port", str(self.port), "--db", self.db],
                                        stdout=subprocess.DEVNULL, stderr=self.log, env=self.env)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                with socket.create_connection(("127.0.0.1", self.port), 0.2):
                    return
            except OSError:
                if self.process.poll() is not None:
                    raise RuntimeError("the stats server did not start; see its log")
                time.sleep(0.05)
        raise RuntimeError("the stats server did not listen in time")

    def kill_and_restart(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.start()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(30)


def cpus_of(chosen, index):
    """The CPUs of the index-th stats server: the chosen ones moved past those of the servers before it."""
    if not chosen:
        return None
    cpus = [int(cpu) for cpu in chosen.split(",")]
    return ",".join(str(cpu + index * len(cpus)) for cpu in cpus)


def stored_rows(kind, db, postgres):
    if kind == "SQLite":
        with sqlite3.connect(db) as connection:
            rows = connection.execute("SELECT data, COUNT(*) FROM events WHERE kind = 'gamestart' GROUP BY data")
            return collections.Counter(dict(rows.fetchall()))
    out = postgres.psql(db.rsplit("/", 1)[1], "SELECT data, COUNT(*) FROM events WHERE kind = 'gamestart' GROUP BY data")
    return collections.Counter({line.rsplit("|", 1)[0]: int(line.rsplit("|", 1)[1]) for line in out.splitlines()})


def p(latencies, share):
    ordered = sorted(latencies)
    return ordered[max(0, math.ceil(share * len(ordered)) - 1)] * 1000 if ordered else float("nan")


def stores(args):
    folder = tempfile.mkdtemp(prefix="stats-load-")
    postgres = Postgres()
    log = open(os.path.join(folder, "server.log"), "wb")
    throughput, trials = [], []

    def store_for(kind, name):
        return os.path.join(folder, name + ".db") if kind == "SQLite" else postgres.new_database()

    row_bytes = None
    try:
        for kind, count in (("SQLite", 1), ("PostgreSQL", 1), ("PostgreSQL", 2)):
            db = store_for(kind, f"throughput{count}")
            servers = [Server(args.server, db, postgres.env(), log, cpus_of(args.server_cpus, k)) for k in range(count)]
            try:
                asyncio.run(register(servers[0].port))
                acked, latencies, failures = run_load([server.port for server in servers], args.connections,
                                                      args.processes, args.seconds)
            finally:
                for server in servers:
                    server.stop()
            name = kind if count == 1 else f"{kind}, {count} stats servers"
            throughput.append((name, len(acked) / args.seconds, p(latencies, 0.5), p(latencies, 0.99),
                               len(acked), failures))
            if kind == "PostgreSQL" and count == 1:
                row_bytes = postgres.psql(db.rsplit("/", 1)[1], "SELECT pg_total_relation_size('events') / "
                                          "greatest(COUNT(*), 1) FROM events").strip()

        plans = [("SQLite", "stats server killed (SIGKILL) and restarted", "server"),
                 ("PostgreSQL", "stats server killed (SIGKILL) and restarted", "server"),
                 ("PostgreSQL", "PostgreSQL restarted (fast shutdown)", "database")]
        for number, (kind, what, fault) in enumerate(plans):
            db = store_for(kind, f"trial{number}")
            server = Server(args.server, db, postgres.env(), log, args.server_cpus)
            try:
                asyncio.run(register(server.port))
                act = server.kill_and_restart if fault == "server" else postgres.restart
                acked, _, failures = run_load([server.port], args.connections, args.processes, args.trial_seconds,
                                              [(args.trial_seconds * 0.4, act)])
            finally:
                server.stop()
            rows = stored_rows(kind, db, postgres)
            answered = set(acked)
            lost = sum(1 for report in answered if rows[report] == 0)
            doubled = sum(1 for count in rows.values() if count > 1)
            unanswered = sum(1 for report in rows if report not in answered)
            trials.append((kind, what, len(acked), sum(rows.values()), lost, doubled, unanswered, failures))
    finally:
        log.close()
        postgres.stop()
        shutil.rmtree(folder, ignore_errors=True)

    print(f"throughput: {args.connections} keep-alive connections from {args.processes} processes, "
          f"{args.seconds:g} s per store, game-start reports, each answered after its durable commit"
          + (f"; each stats server on CPUs {args.server_cpus}" if args.server_cpus else ""))
    print("| store | reports/s | p50 ms | p99 ms | answered 200 | other outcomes |")
    print("|---|---|---|---|---|---|")
    for kind, rate, p50, p99, count, failures in throughput:
        print(f"| {kind} | {rate:.0f} | {p50:.1f} | {p99:.1f} | {count} | {failures or 'none'} |")
    print(f"PostgreSQL: {row_bytes} bytes per stored report, indexes included")
    print()
    print(f"faults under the same load, {args.trial_seconds:g} s each, the fault at {args.trial_seconds * 0.4:g} s")
    print("| store | fault | acknowledged | rows | acknowledged lost | doubled | stored, unanswered | "
          "failed requests |")
    print("|---|---|---|---|---|---|---|---|")
    for kind, what, acked, rows, lost, doubled, unanswered, failures in trials:
        print(f"| {kind} | {what} | {acked} | {rows} | {lost} | {doubled} | {unanswered} | {failures or 'none'} |")
    return 0 if all(t[4] == 0 and t[5] == 0 for t in trials) else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["slow", "trickle", "burst", "stores"])
    parser.add_argument("--server", default=os.path.join(HERE, "../../build-rel/tools/stats-server/stats-server"))
    parser.add_argument("--trial-seconds", type=float, default=10)
    parser.add_argument("--server-cpus", help="pin the stats server to these CPUs (taskset -c), e.g. 0,1; "
                        "a second server takes the next as many")
    parser.add_argument("--port", type=int, default=7070)
    parser.add_argument("--clients", type=int)
    parser.add_argument("--interval", type=float, default=3)
    parser.add_argument("--seconds", type=float)
    parser.add_argument("--byte-interval", type=float, default=0.5)
    parser.add_argument("--reports", type=int, default=60)
    parser.add_argument("--gap", type=float, default=0.25)
    parser.add_argument("--connections", type=int)
    parser.add_argument("--timeout", type=float, default=10)
    parser.add_argument("--processes", type=int)
    args = parser.parse_args()
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    if args.mode == "slow":
        args.clients = args.clients or 40
        args.seconds = args.seconds or 30
        asyncio.run(slow(args))
    elif args.mode == "trickle":
        args.clients = args.clients or 1000
        asyncio.run(trickle(args))
    elif args.mode == "stores":
        args.connections = args.connections or 64
        args.seconds = args.seconds or 15
        args.processes = args.processes or 4
        raise SystemExit(stores(args))
    else:
        args.processes = args.processes or 8
        args.connections = args.connections or 10000
        burst(args)


if __name__ == "__main__":
    main()
