#!/usr/bin/env bash
# Checks the Debian package without installing anything on the machine:
# its file list, lintian, the desktop entries and the AppStream metainfo; then
# unpacks it into a temporary root and, with an empty home folder, starts the
# unpacked tuvarin into the first-start dialog, creates a school there with the
# unpacked tuvarin-initdb and starts tuvarin again into the login.
#   bash scripts/check-package.sh [PACKAGE.deb]   (default: the newest in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls -t build/tuvarin_*_amd64.deb | head -1)}
fail() { echo "package check failed: $*" >&2; exit 1; }

echo "== file list of $deb"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/bin/tuvarin /usr/bin/tuvarin-exporter /usr/bin/tuvarin-importer /usr/bin/tuvarin-initdb \
         /usr/share/tuvarin/help.html /usr/share/tuvarin/jpg/moren.jpg /usr/share/tuvarin/ico/Student.ICO \
         /usr/share/tuvarin/NullDataBase/Kolvane.mdb \
         /usr/share/applications/tuvarin.desktop /usr/share/applications/tuvarin-exporter.desktop \
         /usr/share/applications/tuvarin-importer.desktop /usr/share/metainfo/org.tuvarin.Tuvarin.metainfo.xml \
         /usr/share/man/man1/tuvarin.1.gz /usr/share/man/man1/tuvarin-exporter.1.gz \
         /usr/share/man/man1/tuvarin-importer.1.gz /usr/share/man/man1/tuvarin-initdb.1.gz \
         /usr/share/doc/tuvarin/copyright /usr/share/doc/tuvarin/changelog.gz; do
  grep -qx "$f" <<<"$listing" || fail "$f is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  for icon in tuvarin tuvarin-exporter tuvarin-importer; do
    grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" <<<"$listing" || fail "icon $icon at $size is missing"
  done
done
# Nothing of the build tree or of a school goes into the package.
if grep -E '/(database|backupdata|reports)/|SystemSet\.ini|Registry\.ini|/usr/bin/(Tuvarin|exporter|importer)$' <<<"$listing"; then
  fail "files that do not belong in the package"
fi
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the dependencies were not found from the linked libraries"

echo "== lintian"
lintian_out=$(lintian --allow-root "$deb" || true)
echo "$lintian_out"
if grep -q '^E:' <<<"$lintian_out"; then fail "lintian reports errors"; fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/pkg"

echo "== desktop-file-validate, appstreamcli validate"
desktop-file-validate "$root"/pkg/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root/pkg/usr/share/metainfo/org.tuvarin.Tuvarin.metainfo.xml"

echo "== the unpacked programs on an empty home folder"
home="$root/home"
mkdir -m 700 "$home"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen TUVARIN_NO_ANIMATION=1 "$@"
}
shown=$(run TUVARIN_START_CHECK=1 "$root/pkg/usr/bin/tuvarin")
[ "$shown" = "shown FirstStartDialog" ] || fail "the first start shows \"$shown\", not the first-start dialog"
run "$root/pkg/usr/bin/tuvarin-initdb" --admin 教务处 >/dev/null 2>&1 && fail "tuvarin-initdb made a school without a password"
run "$root/pkg/usr/bin/tuvarin-initdb" --admin 教务处 --password 'check-2026' >/dev/null
school="$home/.local/share/tuvarin"
[ -f "$school/database/Kolvane.mdb" ] || fail "the school is not in the XDG data folder"
[ "$(stat -c %a "$school")" = 700 ] && [ "$(stat -c %a "$school/database/Kolvane.mdb")" = 600 ] || fail "the school is not owner-only"
shown=$(run TUVARIN_START_CHECK=1 "$root/pkg/usr/bin/tuvarin")
[ "$shown" = "shown TLoginFrm" ] || fail "with a school the start shows \"$shown\", not the login"
echo "package check passed"
