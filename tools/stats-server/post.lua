-- wrk script: game-start reports of the device that load.py registers ("load-device").
wrk.method = "POST"
wrk.body = "device_id=load-device&game_id=39&data=%7B%7D"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
