#!/usr/bin/env bash
# The Debian package as a user would get it: `cpack -G DEB` from the build folder, then lintian
# (no errors, no warnings), desktop-file-validate on the launcher, appstreamcli on the AppStream
# entry, the manual page, and the packaged program started from where it is installed.
#
#   package_test.sh BUILD_DIR WORKDIR
#
# Exit codes: 0 passed, 1 failed, 77 skipped (a checking tool is not installed).
set -u

build=${1:?usage: package_test.sh BUILD_DIR WORKDIR}
work=${2:?usage: package_test.sh BUILD_DIR WORKDIR}

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (./setup installs lintian, desktop-file-utils and appstream)"
        exit 77
    fi
done

rm -rf "$work"
mkdir -p "$work/root"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

started=$SECONDS
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    echo "FAIL: cpack did not make the package"; tail -20 "$work/cpack.log"; exit 1
fi
debs=("$work"/littlepie_*.deb)
deb=${debs[0]}
[[ -f "$deb" ]] || { echo "FAIL: no .deb in $work"; exit 1; }
pass "cpack made $(basename "$deb") in $((SECONDS - started)) s"

# --- lintian: errors and warnings fail; the rest is shown ---------------------------------------
lintian --info --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
code=$?
grep -v 'running with root privileges' "$work/lintian.log" | sed 's/^/  lintian: /'
if [[ $code -eq 0 ]]; then pass "lintian: no errors, no warnings"
else fail "lintian exit code $code: $(grep -cE '^(E|W): ' "$work/lintian.log") error or warning line(s)"; fi

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -c "$deb" >"$work/contents"
share="$work/root/usr/share"
app=org.littlepiebaker.LittlePieBaker

# --- what is in it --------------------------------------------------------------------------------
executables=$(find "$work/root" -type f -perm -u+x | sed "s|^$work/root||")
[[ "$executables" == "/usr/games/littlepie" ]] && pass "the one program is /usr/games/littlepie" \
    || fail "executables in the package: $(echo $executables)"
for f in "applications/$app.desktop" "metainfo/$app.metainfo.xml" "man/man6/littlepie.6.gz" \
    "doc/littlepie/copyright" "doc/littlepie/changelog.gz" "icons/hicolor/scalable/apps/$app.svg" \
    "littlepie/assets/manifest.tsv"; do
    [[ -s "$share/$f" ]] || fail "missing /usr/share/$f"
done
for side in 64 128 256; do
    size=$(identify -format '%wx%h' "$share/icons/hicolor/${side}x${side}/apps/$app.png" 2>/dev/null)
    [[ "$size" == "${side}x${side}" ]] || fail "the ${side} px icon is '${size}'"
done
pass "launcher, AppStream entry, manual page, copyright, changelog and icons are there"

# --- the launcher and the AppStream entry ---------------------------------------------------------
if desktop-file-validate "$share/applications/$app.desktop" >"$work/desktop.log" 2>&1 && [[ ! -s "$work/desktop.log" ]]; then
    pass "desktop-file-validate: clean"
else
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
fi
grep -qx "StartupWMClass=$app" "$share/applications/$app.desktop" && pass "StartupWMClass is $app" \
    || fail "the launcher's StartupWMClass is not $app"
if appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1; then
    pass "appstreamcli validate: $(tail -1 "$work/appstream.log")"
else
    fail "appstreamcli validate:"; cat "$work/appstream.log"
fi
shots=$(grep -cE '<screenshot[ >]' "$share/metainfo/$app.metainfo.xml")
((shots >= 2)) && pass "the AppStream entry has $shots screenshots" || fail "only $shots screenshots in the AppStream entry"

# --- the manual page says what --help says ---------------------------------------------------------
zcat "$share/man/man6/littlepie.6.gz" >"$work/littlepie.6"
man_warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l -Tascii "$work/littlepie.6" 2>&1 >"$work/man.raw")
col -b <"$work/man.raw" >"$work/man.txt"
[[ -z "$man_warnings" ]] && pass "the manual page formats without warnings" || fail "man warnings: $man_warnings"
missing=0
while read -r option; do
    grep -qF -- "$option" "$work/man.txt" || { fail "the manual page lacks $option"; missing=1; }
done < <("$work/root/usr/games/littlepie" --help | grep -oE -- '--[a-z-]+' | sort -u)
((missing == 0)) && pass "every option of --help is in the manual page"

# --- the installed program finds its installed assets ------------------------------------------------
if "$work/root/usr/games/littlepie" --headless --seconds 0.5 --writable "$work/writable" --trace "$work/run.trace" \
    >"$work/run.out" 2>"$work/run.err" && grep -q ' scene SplashScreen$' "$work/run.trace"; then
    pass "the packaged littlepie runs from /usr/games with the assets in /usr/share/littlepie"
else
    fail "the packaged littlepie did not run: $(head -3 "$work/run.err")"
fi

echo "package test took $((SECONDS - started)) s"
if ((failures > 0)); then
    echo "$failures check(s) failed; the package and logs are in $work"
    exit 1
fi
echo "all package checks passed"
