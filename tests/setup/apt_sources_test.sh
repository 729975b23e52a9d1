#!/usr/bin/env bash
# ctest (native): the deb-src entry takes the address and key of the host's
# own Debian entry, from either form of sources file; none without one.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/apt-sources.sh"
apt=$(mktemp -d) && trap 'rm -rf "$apt"' EXIT
fail() { echo "apt_sources_test: $*" >&2; exit 1; }
want() { printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\n%s' "$1" "$2"; }
mkdir -p "$apt/sources.list.d"

printf 'deb [signed-by=/k/x.gpg] http://mirror.test/security bookworm-security main\n' > "$apt/sources.list"
printf 'Types: deb\nURIs: http://mirror.test/x\nSuites: bookworm\nComponents: contrib\n' > "$apt/sources.list.d/x.sources"
out=$(kestro_deb_src_entry "$apt") && fail "an entry from other archives: $out"

printf '# deb http://old.test/debian bookworm main\ndeb [ arch=amd64 signed-by=/k/office.gpg ] http://office.test/debian bookworm main\n' >> "$apt/sources.list"
[ "$(kestro_deb_src_entry "$apt")" = "$(want http://office.test/debian 'Signed-By: /k/office.gpg')" ] ||
  fail "one-line form: $(kestro_deb_src_entry "$apt")"

# deb822 comes first; a disabled entry is passed over, several URIs and a key block are kept.
printf '\nTypes: deb\nURIs: http://off.test/debian\nSuites: bookworm\nComponents: main\nEnabled: no\n
# the office mirror\nTypes: deb deb-src\nURIs: http://snapshot.test/debian/20250520T000000Z\n http://proxy.test/debian
Suites: bookworm bookworm-updates\nComponents: main non-free-firmware\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mDMEZ\n' \
  >> "$apt/sources.list.d/x.sources"
[ "$(kestro_deb_src_entry "$apt")" = "$(want 'http://snapshot.test/debian/20250520T000000Z http://proxy.test/debian' \
  $'Signed-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mDMEZ')" ] || fail "deb822: $(kestro_deb_src_entry "$apt")"
echo "apt_sources_test: passed"
