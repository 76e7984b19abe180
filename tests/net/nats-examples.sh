#!/usr/bin/env bash
# The example server configurations of examples/nats load and run: each one checked by
# nats-server -t, then started from a copy in a temporary folder (clients, monitoring and
# routes on 127.0.0.1 at ports the server picks, its store there too, one player's placeholder
# and the routes' replaced by bcrypt hashes as the comments ask), asked whether JetStream runs
# and who may log in, and stopped. The three cluster nodes form one JetStream cluster.
#   nats-examples.sh EXAMPLES_NATS_DIR
set -euo pipefail
examples=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/gearhold-nats.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
# Stopped from outside (a test's timeout), the servers stop too.
trap 'exit 1' TERM INT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*/log; do
    [ -f "$log" ] && { echo "--- $log" >&2; tail -20 "$log" >&2; }
  done
  exit 1
}

# A GET on the monitoring port: the body, its JSON without blanks.
http_get() { # port path
  local reply
  exec 3<>"/dev/tcp/127.0.0.1/$1"
  printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$2" >&3
  reply=$(timeout 5 cat <&3) || true
  exec 3<&-
  printf '%s' "${reply#*$'\r\n\r\n'}" | tr -d '[:space:]'
}

# The server's first answer to a client that logs in as $2 with password $3 (empty: none):
# PONG when it is let in, -ERR when not.
login() { # port user password
  local connect='{"verbose":false,"pedantic":false}' line
  [ -n "$2" ] && connect=$(printf '{"verbose":false,"pedantic":false,"user":"%s","pass":"%s"}' "$2" "$3")
  exec 4<>"/dev/tcp/127.0.0.1/$1"
  IFS= read -r -t 5 line <&4 || true # INFO
  printf 'CONNECT %s\r\nPING\r\n' "$connect" >&4
  IFS= read -r -t 5 line <&4 || true
  exec 4<&-
  printf '%s' "${line%$'\r'}"
}

# A password's bcrypt hash, made as the examples' comments say.
bcrypt() {
  htpasswd -bnBC 11 "" "$1" | tr -d ':\n'
}

# A copy of config $1 in $work/$2 on 127.0.0.1 with its store there, routes $3 (may be empty),
# player1's password the hash of $4 and the routes' password $5.
prepare() { # conf node routes player1-password route-password
  local dir=$work/$2 routes=$3
  mkdir -p "$dir/ports"
  local player_hash route_hash
  player_hash=$(bcrypt "$4")
  route_hash=$(bcrypt "$5")
  awk -v store="$dir/store" -v routes="$routes" -v player="$player_hash" -v route="$route_hash" '
    /^listen:/ { print "listen: 127.0.0.1:-1"; next }
    /^http:/ { print "http: 127.0.0.1:-1"; next }
    /store_dir:/ { print "  store_dir: \"" store "\""; next }
    /^  listen: / { print "  listen: 127.0.0.1:-1"; next }
    /^  routes: \[/ { print "  routes: [" routes "]"; skip = 1; next }
    skip && /^  \]/ { skip = 0; next }
    skip { next }
    /REPLACE_with_the_bcrypt_hash_of_player1s_password/ { sub(/"\$2a\$11\$REPLACE[^"]*"/, "\"" player "\"") }
    /REPLACE_with_the_bcrypt_hash_of_the_routes_password/ { sub(/"\$2a\$11\$REPLACE[^"]*"/, "\"" route "\"") }
    { print }
  ' "$1" >"$dir/server.conf"
  if grep -q '0\.0\.0\.0' "$dir/server.conf"; then fail "$2: the copy still listens on every address"; fi
  nats-server -t -c "$dir/server.conf" >/dev/null 2>&1 || fail "$2: the copy does not load"
}

start() { # node
  local dir=$work/$1
  nats-server -c "$dir/server.conf" --ports_file_dir "$dir/ports" -l "$dir/log" &
  pids+=($!)
  local i
  for ((i = 0; i < 100; i++)); do
    if compgen -G "$dir/ports/*.ports" >/dev/null && grep -q 'Server is ready' "$dir/log" 2>/dev/null; then
      ports=$(cat "$dir"/ports/*.ports)
      client_port=$(sed -n 's|.*"nats":\["nats://127\.0\.0\.1:\([0-9]*\)".*|\1|p' <<<"$ports")
      http_port=$(sed -n 's|.*"monitoring":\["http://127\.0\.0\.1:\([0-9]*\)".*|\1|p' <<<"$ports")
      cluster_port=$(sed -n 's|.*"cluster":\["nats://127\.0\.0\.1:\([0-9]*\)".*|\1|p' <<<"$ports")
      [ -n "$client_port" ] && [ -n "$http_port" ] && return 0
    fi
    sleep 0.1
  done
  fail "$1: not up within 10 s"
}

# Waits until the node's health check says JetStream is ready (a cluster elects its leader first).
healthy() { # node http-port
  local i
  for ((i = 0; i < 150; i++)); do
    [[ $(http_get "$2" /healthz) == *'"status":"ok"'* ]] && return 0
    sleep 0.2
  done
  fail "$1: JetStream not ready within 30 s: $(http_get "$2" /healthz)"
}

# Every example loads as it stands, its placeholders in place.
for conf in "$examples"/room-server.conf "$examples"/cluster-*.conf; do
  nats-server -t -c "$conf" >/dev/null 2>&1 || fail "$conf does not load"
done

player_password=player-one-$RANDOM$RANDOM
route_password=route-$RANDOM$RANDOM

# The room server.
prepare "$examples/room-server.conf" room "" "$player_password" "$route_password"
start room
healthy room "$http_port"
jsz=$(http_get "$http_port" /jsz)
[[ $jsz == *"\"store_dir\":\"$work/room/store/jetstream\""* ]] || fail "room: JetStream not on: $jsz"
[[ $(http_get "$http_port" '/jsz?accounts=true') == *'"name":"ROOMS"'* ]] || fail "room: the account has no JetStream"
varz=$(http_get "$http_port" /varz)
[[ $varz == *'"max_payload":1048576'* ]] || fail "room: max_payload is not 1 MB"
[[ $(login "$client_port" player1 "$player_password") == PONG ]] || fail "room: player1 is not let in"
[[ $(login "$client_port" player1 wrong) == -ERR* ]] || fail "room: a wrong password is let in"
[[ $(login "$client_port" player2 'REPLACE_with_the_bcrypt_hash_of_player2s_password') == -ERR* ]] ||
  fail "room: a placeholder lets someone in"
[[ $(login "$client_port" "" "") == -ERR* ]] || fail "room: a client without a user is let in"
echo "room-server.conf: up on 127.0.0.1:$client_port, JetStream on, player1 in, others out"

# The three nodes, each with routes to all three as in the examples: their cluster ports are
# chosen ahead, among those nothing listens on now.
cluster_ports=()
for ((i = 0; i < 200 && ${#cluster_ports[@]} < 3; i++)); do
  candidate=$((20000 + RANDOM % 40000))
  if ! (exec 5<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null && [[ " ${cluster_ports[*]} " != *" $candidate "* ]]; then
    cluster_ports+=("$candidate")
  fi
done
[ ${#cluster_ports[@]} -eq 3 ] || fail "no three free ports for the cluster"
routes=""
for port in "${cluster_ports[@]}"; do
  routes+="${routes:+, }nats-route://route:$route_password@127.0.0.1:$port"
done
k=0
for n in a b c; do
  prepare "$examples/cluster-$n.conf" node-$n "$routes" "$player_password" "$route_password"
  sed -i "s|^  listen: 127.0.0.1:-1|  listen: 127.0.0.1:${cluster_ports[$k]}|" "$work/node-$n/server.conf"
  k=$((k + 1))
  start node-$n
  eval "${n}_http=$http_port ${n}_client=$client_port"
done
for n in a b c; do
  eval "port=\$${n}_http"
  healthy "node-$n" "$port"
done
meta=$(http_get "$a_http" /jsz)
[[ $meta == *'"cluster_size":3'* ]] || fail "the nodes are no cluster of three: $meta"
[[ $meta == *'"leader":"gearhold-node-'* ]] || fail "the cluster has no leader: $meta"
for n in a b c; do
  eval "port=\$${n}_client"
  [[ $(login "$port" player1 "$player_password") == PONG ]] || fail "node-$n: player1 is not let in"
done
echo "cluster-a/b/c.conf: one JetStream cluster of three on 127.0.0.1, a leader elected, player1 in on each"
