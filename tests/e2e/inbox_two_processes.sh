#!/usr/bin/env bash
# The game and its server as two processes, as an operator runs them: the server
# started as its README says, an operator message posted with its admin command,
# and the game, headless, winning level 1 (its win popup answered), opening the inbox from Home and
# claiming the message. The server must count exactly one claim; the last frame
# is kept as a picture of the inbox.
#   inbox_two_processes.sh SERVER GAME SOURCE_DIR WORK_DIR
set -euo pipefail
server=$1 game=$2 source=$3 work=$4
rm -rf "$work" && mkdir -p "$work/data"
db="$work/server.db"

"$server" --port 0 --sqlite-path "$db" >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port=$(grep -oE '127\.0\.0\.1:[0-9]+' "$work/server.out" "$work/server.log" 2>/dev/null | head -1 | cut -d: -f3 || true)
  [[ -n $port ]] && break
  sleep 0.05
done
[[ -n $port ]] || { echo "the server printed no port" >&2; cat "$work/server.log" >&2; exit 1; }

key=$("$server" admin message create --sqlite-path "$db" --global --title "Weekend gift" \
  --content "Thanks for playing" --from "Nembrix team" --reward KEY:2 --reward COIN:300)

cat "$source/tests/fixtures/solutions/level_0.jsonl" "$source/tests/e2e/inbox_claim.jsonl" >"$work/input.jsonl"
"$game" --headless --data-dir "$work/data" --frames 2040 --screenshot "$work/inbox.png" \
  --set "game_server.profile_host=http://127.0.0.1:$port" --set "game_server.plugin_host=http://127.0.0.1:$port" \
  --input "$work/input.jsonl" >"$work/game.log" 2>&1

shown=$("$server" admin message show "$key" --sqlite-path "$db")
echo "$shown"
grep -q "read by 1, claimed by 1" <<<"$shown" || { echo "the message was not claimed exactly once" >&2; exit 1; }
[[ -s $work/inbox.png ]] || { echo "no picture of the inbox" >&2; exit 1; }
