# Sourced by the benchmark and the memory test: the size of the stored
# orders themselves, against which peak memory is judged. Each order is a
# byte of stone code, three doubles, two ints and two std::string objects
# (the generated tokens fit inside the strings).

# Prints the stored data of COUNT orders in KiB.
stored_data_kib() {  # COUNT
  awk -v n="$1" 'BEGIN { printf "%.1f\n", n * (1 + 3 * 8 + 2 * 4 + 2 * 32) / 1024 }'
}
