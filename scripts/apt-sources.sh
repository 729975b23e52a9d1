# Sourced by setup.sh: the deb-src entry for Debian's source packages, built
# from the host's own package sources.

# kestro_deb_src_entry [DIR]: prints a deb822 deb-src entry for bookworm and
# bookworm-updates, component main, with the URIs and Signed-By of the host's
# first Debian main-archive entry (type deb, suite bookworm, component main)
# in DIR/sources.list.d/*.sources (deb822), DIR/sources.list or
# DIR/sources.list.d/*.list (one-line form). DIR is /etc/apt unless given.
# Fails and prints nothing where there is no such entry.
kestro_deb_src_entry() {
  local dir=${1:-/etc/apt} f sources=() lists=()
  for f in "$dir"/sources.list.d/*.sources; do [ -f "$f" ] && sources+=("$f"); done
  for f in "$dir"/sources.list "$dir"/sources.list.d/*.list; do [ -f "$f" ] && lists+=("$f"); done
  local found=
  # Each reader prints the first entry it finds: its URIs, then its Signed-By
  # as written (a key block keeps its lines; empty where it has none).
  [ ${#sources[@]} -eq 0 ] || found=$(awk '
    function has(list, word) { return (" " list " ") ~ (" " word " ") }
    function entry() {
      if (!done && has(v["types"], "deb") && has(v["suites"], "bookworm") && has(v["components"], "main") &&
          tolower(v["enabled"]) != "no" && v["uris"] != "") {
        print v["uris"]; print signed; done = 1; exit
      }
      delete v; signed = ""; field = ""
    }
    FNR == 1 { entry() }
    /^#/ { next }
    /^[ \t]*$/ { entry(); next }
    /^[ \t]/ {
      if (field == "signed-by") signed = signed "\n" $0
      else if (field != "") { line = $0; gsub(/^[ \t]+|[ \t]+$/, "", line); v[field] = v[field] " " line }
      next
    }
    /:/ {
      field = tolower(substr($0, 1, index($0, ":") - 1))
      value = substr($0, index($0, ":") + 1)
      if (field == "signed-by") { sub(/[ \t]+$/, "", value); signed = value; next }
      gsub(/^[ \t]+|[ \t]+$/, "", value); gsub(/[ \t]+/, " ", value)
      v[field] = value
    }
    END { entry() }' "${sources[@]}")
  [ -n "$found" ] || [ ${#lists[@]} -eq 0 ] || found=$(awk '
    { sub(/#.*/, "") }
    $1 != "deb" { next }
    {
      line = substr($0, index($0, "deb") + 3); options = ""
      if (match(line, /\[[^]]*\]/)) {
        options = substr(line, RSTART + 1, RLENGTH - 2)
        line = substr(line, 1, RSTART - 1) " " substr(line, RSTART + RLENGTH)
      }
      k = split(line, part, " ")
      if (k < 3 || part[2] != "bookworm") next
      main = 0
      for (i = 3; i <= k; i++) if (part[i] == "main") main = 1
      if (!main) next
      signed = ""
      m = split(options, option, " ")
      for (i = 1; i <= m; i++) if (tolower(option[i]) ~ /^signed-by=/) signed = " " substr(option[i], 11)
      print part[1]; print signed; exit
    }' "${lists[@]}")
  [ -n "$found" ] || return 1
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\n' "${found%%$'\n'*}"
  case $found in
    *$'\n'*[![:space:]]*) printf 'Signed-By:%s\n' "${found#*$'\n'}" ;;
  esac
}
