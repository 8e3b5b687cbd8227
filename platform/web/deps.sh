#!/usr/bin/env bash
# Builds the four C libraries the engine links (zlib, libpng 1.6, pugixml, pixman) for WebAssembly
# with emcc/em++/emar from PATH, from Debian's own source packages, into a prefix:
#   platform/web/deps.sh [ROOT]
# ROOT defaults to ${LITTLEPIE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/littlepie/web-deps}. The prefix
# is ROOT/<key>, where the key names the source versions and hashes them together with emcc's
# version and this script (and its patches), so any change there builds a new prefix; ROOT/current
# links to the newest. When the prefix is already finished (it has its stamp) nothing is built.
# Either way the prefix path is the last line on standard output; build messages go to standard
# error. The prefix holds:
#   include/                 zlib.h zconf.h libpng16/ png.h pngconf.h pnglibconf.h pugixml.hpp
#                            pugiconfig.hpp pixman-1/
#   lib/                     libz.a libpng16.a libpng.a libpugixml.a libpixman-1.a (pixman plain C)
#   lib/pkgconfig/           zlib.pc libpng.pc libpng16.pc pugixml.pc pixman-1.pc
#   simd/lib/                libpixman-1.a built with SIMD128, its SSE2 and SSSE3 paths on
#   simd/lib/pkgconfig/      pixman-1.pc for that one (put it before lib/pkgconfig)
#   versions, stamp
# Needs emscripten and dpkg-dev (dpkg-source, patch, xz and bzip2); apt-get fetches the sources
# through a private sources list, leaving the system's apt set-up alone.
set -euo pipefail

# The Debian source versions built. When the mirror does not serve one whole (it sometimes lacks a
# security version's files), another version it serves is used; <prefix>/versions says which.
zlib_version=1:1.2.13.dfsg-1
libpng_version=1.6.39-2+deb12u5
pugixml_version=1.13-0.2
pixman_version=0.42.2-1

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="${1:-${LITTLEPIE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/littlepie/web-deps}}"
say() { echo "deps: $*" >&2; }
fail() { say "$*"; exit 1; }

for tool in emcc em++ emar; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not on PATH (install emscripten)"
done
mkdir -p "$root"
root="$(cd "$root" && pwd)"

# The key: upstream versions to read, the rest hashed.
upstream() { local v="${1#*:}"; v="${v%-*}"; echo "${v%.dfsg}"; }
recipe=$( {
    echo "$zlib_version $libpng_version $pugixml_version $pixman_version"
    emcc --version | head -n 1
    cat "${BASH_SOURCE[0]}" "$here"/deps-*.patch
} | sha256sum)
key="zlib$(upstream "$zlib_version")-png$(upstream "$libpng_version")"
key+="-pugixml$(upstream "$pugixml_version")-pixman$(upstream "$pixman_version")-${recipe:0:12}"
prefix="$root/$key"

if [[ -f "$prefix/stamp" ]]; then
    echo "$prefix"
    exit 0
fi

# One build at a time per ROOT; a second one waits and then finds the stamp.
exec 9>"$root/.lock"
flock 9
if [[ -f "$prefix/stamp" ]]; then
    echo "$prefix"
    exit 0
fi

for tool in apt-get apt-cache dpkg-source patch; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (apt-get install dpkg-dev)"
done

work="$(mktemp -d "${TMPDIR:-/tmp}/littlepie-web-deps.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="$(nproc)"
started=$SECONDS

# --- Sources -------------------------------------------------------------------------------------

# deb-src lines for the Debian release this machine runs (its own suite, -updates and -security),
# taken from the system's sources; other repositories are left out.
codename="$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")"
codename="${codename:-bookworm}"
source_lines() {
    local files=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        if [[ -f "$file" ]]; then files+=("$file"); fi
    done
    if [[ ${#files[@]} -eq 0 ]]; then return 0; fi
    awk -v codename="$codename" '
        function wanted(suite) { return suite ~ ("^" codename "(-updates|-security)?$") }
        function emit(uris, suites, components, signed,   nu, ns, u, s, uu, ss, opts) {
            opts = signed ~ /^\// ? "[signed-by=" signed "] " : ""
            nu = split(uris, uu, /[ \t]+/); ns = split(suites, ss, /[ \t]+/)
            for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++)
                if (uu[u] != "" && wanted(ss[s])) print "deb-src " opts uu[u] " " ss[s] " " components
        }
        function stanza() {
            if (types ~ /(^|[ \t])deb(-src)?([ \t]|$)/ && enabled != "no") emit(uris, suites, components, signed)
            types = uris = suites = components = signed = enabled = ""
        }
        FNR == 1 && prev != "" { stanza() }
        { prev = FILENAME }
        FILENAME ~ /\.sources$/ {
            if ($0 ~ /^[ \t]*$/) { stanza(); next }
            if ($0 ~ /^[ \t]*#/ || $0 ~ /^[ \t]/) next
            field = tolower($1); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
            if (field == "types:") types = value
            else if (field == "uris:") uris = value
            else if (field == "suites:") suites = value
            else if (field == "components:") components = value
            else if (field == "signed-by:") signed = value
            else if (field == "enabled:") enabled = tolower(value)
            next
        }
        $1 == "deb" || $1 == "deb-src" {
            line = $0; sub(/^[ \t]*deb(-src)?[ \t]+/, "", line); signed = ""
            if (line ~ /^\[/) {
                options = substr(line, 2, index(line, "]") - 2); line = substr(line, index(line, "]") + 1)
                n = split(options, option, /[ \t]+/)
                for (i = 1; i <= n; i++) if (option[i] ~ /^signed-by=/) signed = substr(option[i], 11)
            }
            n = split(line, word, /[ \t]+/); first = word[1] == "" ? 2 : 1
            rest = ""; for (i = first + 2; i <= n; i++) rest = rest " " word[i]
            emit(word[first], word[first + 1], substr(rest, 2), signed)
            signed = ""
        }
        END { if (prev ~ /\.sources$/) stanza() }
    ' "${files[@]}"
}

apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
source_lines | sort -u >"$apt_dir/sources.list"
if [[ ! -s "$apt_dir/sources.list" ]]; then
    printf 'deb-src http://deb.debian.org/debian %s main\n' "$codename" "$codename-updates" >"$apt_dir/sources.list"
    printf 'deb-src http://deb.debian.org/debian-security %s-security main\n' "$codename" >>"$apt_dir/sources.list"
fi
apt_options=(-q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
# As root apt would hand the downloads to its _apt user, who cannot write to this private directory.
if [[ $(id -u) -eq 0 ]]; then apt_options+=(-o APT::Sandbox::User=root); fi

say "reading the source package lists ($codename)"
apt-get "${apt_options[@]}" update >"$apt_dir/update.log" 2>&1 ||
    say "some package lists could not be read (see below); going on with the others"$'\n'"$(grep -E '^(E|W):' "$apt_dir/update.log" || true)"

# Versions of a source package the lists know, newest first.
known_versions() {
    local versions=() sorted=() v i
    mapfile -t versions < <(apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
    while [[ ${#versions[@]} -gt 0 ]]; do
        local newest=0
        for ((i = 1; i < ${#versions[@]}; i++)); do
            if dpkg --compare-versions "${versions[i]}" gt "${versions[newest]}"; then newest=$i; fi
        done
        sorted+=("${versions[newest]}")
        versions=("${versions[@]:0:newest}" "${versions[@]:newest+1}")
    done
    for v in "${sorted[@]}"; do echo "$v"; done
}

# fetch PACKAGE VERSION: unpacks the Debian source (its patches applied) into $work/src/PACKAGE and
# records the version used in $work/src/PACKAGE.version. The asked-for version first, then the
# others the lists know, newest first; when none is served whole, the upstream tarball of the
# asked-for version alone (apt checked it against the signed lists).
fetch() {
    local package="$1" wanted="$2" candidates=("$2") v n=0 attempt tarball
    while read -r v; do
        if [[ "$v" != "$wanted" ]]; then candidates+=("$v"); fi
    done < <(known_versions "$package")
    for v in "${candidates[@]}"; do
        attempt="$work/download/$package.$((n++))"
        mkdir -p "$attempt"
        if (cd "$attempt" && apt-get "${apt_options[@]}" source --download-only "$package=$v") >"$attempt.log" 2>&1 &&
            dpkg-source --no-copy -x "$attempt"/*.dsc "$work/src/$package" >>"$attempt.log" 2>&1; then
            echo "$package $v" >"$work/src/$package.version"
            if [[ "$v" == "$wanted" ]]; then say "$package $v"; else say "$package $v ($wanted is not served)"; fi
            return 0
        fi
        rm -rf "$work/src/$package"
    done
    tarball="$(find "$work/download/$package.0" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | head -n 1)"
    if [[ -n "$tarball" ]]; then
        say "$package $wanted: its Debian changes are not served; using the upstream tarball alone"
        mkdir -p "$work/src/$package"
        tar -xf "$tarball" -C "$work/src/$package" --strip-components=1
        echo "$package $wanted (upstream tarball only)" >"$work/src/$package.version"
        return 0
    fi
    cat "$work/download/$package.0.log" >&2
    fail "could not fetch the source of $package $wanted"
}

mkdir -p "$work/src"
fetch zlib "$zlib_version"
fetch libpng1.6 "$libpng_version"
fetch pugixml "$pugixml_version"
fetch pixman "$pixman_version"
zlib_src="$work/src/zlib"
png_src="$work/src/libpng1.6"
pugixml_src="$work/src/pugixml"
pixman_src="$work/src/pixman"
patch -s -p1 -d "$pixman_src" <"$here/deps-pixman-wasm-simd.patch"

# --- Generated headers ---------------------------------------------------------------------------

build="$work/build"
mkdir -p "$build"/{zlib,png,pugixml,pixman,pixman-simd,pixman-simd-include}
define() { sed -n "s/^#define $1 \"*\([^\" ]*\)\"*.*/\1/p" "$2" | head -n 1; }
zlib_release="$(define ZLIB_VERSION "$zlib_src/zlib.h")"
zlib_vernum="$(define ZLIB_VERNUM "$zlib_src/zlib.h")"
png_release="$(define PNG_LIBPNG_VER_STRING "$png_src/png.h")"
pugixml_release="$(sed -n 's/^project(pugixml VERSION \([0-9.]*\).*/\1/p' "$pugixml_src/CMakeLists.txt")"
pixman_release="$(sed -n "s/^ *version : '\([0-9.]*\)'.*/\1/p" "$pixman_src/meson.build" | head -n 1)"
[[ -n "$zlib_release" && -n "$zlib_vernum" && -n "$png_release" && -n "$pugixml_release" && -n "$pixman_release" ]] ||
    fail "could not read the library versions from their sources"

# zlib's configure marks unistd.h and stdarg.h as present in the installed zconf.h.
sed -e '/^#ifdef HAVE_UNISTD_H.* may be/s/def HAVE_UNISTD_H\(.*\) may be/ 1\1 was/' \
    -e '/^#ifdef HAVE_STDARG_H.* may be/s/def HAVE_STDARG_H\(.*\) may be/ 1\1 was/' \
    "$zlib_src/zconf.h" >"$build/zlib/zconf.h"

# The standard pnglibconf.h, with the zlib it is built against (as libpng's configure writes it).
sed "s/^#define PNG_ZLIB_VERNUM 0 .*/#define PNG_ZLIB_VERNUM $zlib_vernum/" \
    "$png_src/scripts/pnglibconf.h.prebuilt" >"$build/png/pnglibconf.h"

IFS=. read -r pixman_major pixman_minor pixman_micro <<<"$pixman_release"
sed -e "s/@PIXMAN_VERSION_MAJOR@/$pixman_major/" -e "s/@PIXMAN_VERSION_MINOR@/$pixman_minor/" \
    -e "s/@PIXMAN_VERSION_MICRO@/$pixman_micro/" "$pixman_src/pixman/pixman-version.h.in" >"$build/pixman/pixman-version.h"
cp "$build/pixman/pixman-version.h" "$build/pixman-simd/"

# pixman's config.h for wasm32, single threaded (__thread is a plain global there).
pixman_config() {
    cat <<EOF
#define PACKAGE "pixman"
#define SIZEOF_LONG 4
#define TLS __thread
#define HAVE_BUILTIN_CLZ 1
#define TOOLCHAIN_SUPPORTS_ATTRIBUTE_CONSTRUCTOR 1
EOF
}
pixman_config >"$build/pixman/config.h"
{ pixman_config; echo '#define USE_SSE2 1'; echo '#define USE_SSSE3 1'; } >"$build/pixman-simd/config.h"
# pixman-ssse3.c includes <mmintrin.h>, which emscripten does not have; nothing from it is used.
: >"$build/pixman-simd-include/mmintrin.h"

# --- Compiling -----------------------------------------------------------------------------------

optimise=(-O3)
png_flags=(-I"$build/png" -I"$build/zlib" -I"$zlib_src"
    -DPNG_ARM_NEON_OPT=0 -DPNG_MIPS_MSA_OPT=0 -DPNG_POWERPC_VSX_OPT=0 -DPNG_INTEL_SSE_OPT=0)
pixman_sources=(pixman.c pixman-access.c pixman-access-accessors.c pixman-bits-image.c pixman-combine32.c
    pixman-combine-float.c pixman-conical-gradient.c pixman-filter.c pixman-x86.c pixman-mips.c pixman-arm.c
    pixman-ppc.c pixman-edge.c pixman-edge-accessors.c pixman-fast-path.c pixman-glyph.c pixman-general.c
    pixman-gradient-walker.c pixman-image.c pixman-implementation.c pixman-linear-gradient.c pixman-matrix.c
    pixman-noop.c pixman-radial-gradient.c pixman-region16.c pixman-region32.c pixman-solid-fill.c
    pixman-timer.c pixman-trap.c pixman-utils.c)

# One line per object: its source's size (biggest first, so the long ones start early) and the
# quoted command. pixman is built with -Wno-unknown-attributes: its __force_align_arg_pointer__ is
# for 32-bit x86 and means nothing here.
job() {
    local source="$1" object="$2"
    shift 2
    printf '%s\t' "$(stat -c %s "$source")"
    printf '%q ' "$@" -c "$source" -o "$object"
    echo
}
objects() { find "$build/$1" -name '*.o' | sort; }
{
    for name in adler32 crc32 deflate infback inffast inflate inftrees trees zutil compress uncompr gzclose gzlib gzread gzwrite; do
        job "$zlib_src/$name.c" "$build/zlib/$name.o" emcc "${optimise[@]}" -I"$build/zlib" -I"$zlib_src" \
            -DHAVE_UNISTD_H -DHAVE_STDARG_H -D_LARGEFILE64_SOURCE=1
    done
    for name in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil; do
        job "$png_src/$name.c" "$build/png/$name.o" emcc "${optimise[@]}" "${png_flags[@]}"
    done
    job "$pugixml_src/src/pugixml.cpp" "$build/pugixml/pugixml.o" em++ "${optimise[@]}"
    for source in "${pixman_sources[@]}"; do
        job "$pixman_src/pixman/$source" "$build/pixman/${source%.c}.o" emcc "${optimise[@]}" -DHAVE_CONFIG_H \
            -Wno-unknown-attributes -I"$build/pixman" -I"$pixman_src/pixman"
    done
    for source in "${pixman_sources[@]}" pixman-sse2.c pixman-ssse3.c; do
        case "$source" in
            pixman-sse2.c) extra=(-msse2) ;;
            pixman-ssse3.c) extra=(-mssse3) ;;
            *) extra=() ;;
        esac
        job "$pixman_src/pixman/$source" "$build/pixman-simd/${source%.c}.o" emcc "${optimise[@]}" -DHAVE_CONFIG_H \
            -msimd128 "${extra[@]}" -Wno-unknown-attributes \
            -I"$build/pixman-simd" -I"$build/pixman-simd-include" -I"$pixman_src/pixman"
    done
} | sort -t $'\t' -k1,1nr | cut -f2- >"$build/jobs"

say "compiling $(wc -l <"$build/jobs") files on $jobs cores"
xargs -d '\n' -n 1 -P "$jobs" bash -c 'eval "$1"' compile <"$build/jobs" || fail "a compile failed (see above)"

# --- Installing ----------------------------------------------------------------------------------

staging="$root/.$key.$$"
rm -rf "$staging"
trap 'rm -rf "$work" "$staging"' EXIT
mkdir -p "$staging"/{include/libpng16,include/pixman-1,lib/pkgconfig,simd/lib/pkgconfig}

archive() { local library="$1"; shift; rm -f "$library"; emar rcs "$library" "$@"; }
mapfile -t zlib_objects < <(objects zlib)
mapfile -t png_objects < <(objects png)
mapfile -t pixman_objects < <(objects pixman)
mapfile -t pixman_simd_objects < <(objects pixman-simd)
archive "$staging/lib/libz.a" "${zlib_objects[@]}"
archive "$staging/lib/libpng16.a" "${png_objects[@]}"
archive "$staging/lib/libpugixml.a" "$build/pugixml/pugixml.o"
archive "$staging/lib/libpixman-1.a" "${pixman_objects[@]}"
archive "$staging/simd/lib/libpixman-1.a" "${pixman_simd_objects[@]}"
ln -s libpng16.a "$staging/lib/libpng.a"

cp "$zlib_src/zlib.h" "$build/zlib/zconf.h" "$staging/include/"
cp "$png_src/png.h" "$png_src/pngconf.h" "$build/png/pnglibconf.h" "$staging/include/libpng16/"
for header in png.h pngconf.h pnglibconf.h; do ln -s "libpng16/$header" "$staging/include/$header"; done
ln -s libpng16 "$staging/include/libpng"
cp "$pugixml_src/src/pugixml.hpp" "$pugixml_src/src/pugiconfig.hpp" "$staging/include/"
cp "$pixman_src/pixman/pixman.h" "$build/pixman/pixman-version.h" "$staging/include/pixman-1/"

# The pkg-config files from each library's own template, pointing at the finished prefix.
pkgconfig="$staging/lib/pkgconfig"
prefix_for_sed="$(printf '%s' "$prefix" | sed 's/[\\|&]/\\&/g')"
sed -e "s|@prefix@|$prefix_for_sed|" -e 's|@exec_prefix@|${prefix}|' -e 's|@libdir@|${exec_prefix}/lib|' \
    -e 's|@sharedlibdir@|${libdir}|' -e 's|@includedir@|${prefix}/include|' -e "s|@VERSION@|$zlib_release|" \
    "$zlib_src/zlib.pc.in" >"$pkgconfig/zlib.pc"
# Only static libraries here, so a program that links libpng links zlib too: it is required
# outright rather than privately.
sed -e "s|@prefix@|$prefix_for_sed|" -e 's|@exec_prefix@|${prefix}|' -e 's|@libdir@|${exec_prefix}/lib|' \
    -e 's|@includedir@|${prefix}/include|' -e 's|@PNGLIB_MAJOR@|1|g' -e 's|@PNGLIB_MINOR@|6|g' \
    -e "s|@PNGLIB_VERSION@|$png_release|" -e 's|^Requires.private: zlib|Requires: zlib|' -e 's|@LIBS@|-lm|' \
    "$png_src/libpng.pc.in" >"$pkgconfig/libpng16.pc"
ln -s libpng16.pc "$pkgconfig/libpng.pc"
sed -e "s|@CMAKE_INSTALL_PREFIX@|$prefix_for_sed|" -e 's|@CMAKE_INSTALL_FULL_INCLUDEDIR@|${prefix}/include|' \
    -e 's|@CMAKE_INSTALL_FULL_LIBDIR@|${prefix}/lib|' -e 's|@INSTALL_SUFFIX@||g' -e 's|@LIB_POSTFIX@||g' \
    -e "s|@pugixml_VERSION@|$pugixml_release|" "$pugixml_src/scripts/pugixml.pc.in" >"$pkgconfig/pugixml.pc"
pixman_pc() {
    sed -e "s|@prefix@|$prefix_for_sed|" -e 's|@exec_prefix@|${prefix}|' -e "s|@libdir@|$1|" \
        -e 's|@includedir@|${prefix}/include|' -e "s|@PACKAGE_VERSION@|$pixman_release|" \
        "$pixman_src/pixman-1.pc.in"
}
pixman_pc '${exec_prefix}/lib' >"$pkgconfig/pixman-1.pc"
pixman_pc '${exec_prefix}/simd/lib' >"$staging/simd/lib/pkgconfig/pixman-1.pc"
if grep -n '@[A-Za-z_]*@' "$pkgconfig"/*.pc "$staging/simd/lib/pkgconfig/pixman-1.pc" >&2; then
    fail "a pkg-config template has a placeholder this script does not fill"
fi

{
    cat "$work/src/"*.version
    emcc --version | head -n 1
} >"$staging/versions"
echo "$key" >"$staging/stamp"

rm -rf "$prefix"
mv -T "$staging" "$prefix"
ln -sfn "$key" "$root/.current.$$"
mv -T "$root/.current.$$" "$root/current"
say "built in $((SECONDS - started)) s"
echo "$prefix"
