# Sourced by the CI scripts: `step_done NAME` prints the wall time and the
# processor time (user and system, of every command run) since the last step.

# Processor seconds of the finished commands: `times` in this shell itself,
# since a subshell would count only its own.
step_cpu_now() {
  local file
  file=$(mktemp)
  times >"$file"
  step_cpu_value=$(awk 'END { n = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); n += p[1] * 60 + p[2] }; printf "%.0f", n }' "$file")
  rm -f "$file"
}
step_cpu_now
step_cpu=$step_cpu_value
step_wall=$SECONDS
step_done() {
  step_cpu_now
  echo "-- $1: $((SECONDS - step_wall)) s wall, $((step_cpu_value - step_cpu)) s processor"
  step_wall=$SECONDS
  step_cpu=$step_cpu_value
}
