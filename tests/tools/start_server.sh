# Sourced by the command-line checks: start_server TABLE SECONDS OUT starts the test server ($server) on TABLE
# in the background, stops it when the script ends, and sets $address once it listens; OUT gets its address
# and then a line for each request it has had.
start_server() {
  "$server" "$1" "$2" > "$3" &
  serving=$!
  trap 'kill $serving 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -s "$3" ] && break; sleep 0.05; done
  address=$(head -n 1 "$3")
}
