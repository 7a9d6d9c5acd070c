#!/usr/bin/env bash
# Checks what of the Android project can be checked without the Android SDK and NDK:
#   1. the manifest and resources are well-formed XML;
#   2. the Gradle build files parse as Groovy (parsed, not run);
#   3. the Java helpers compile with javac against small stand-ins for the Android classes
#      (check/stubs), and the store-link rule holds (check/StoreLinksCheck.java);
#   4. the top-level CMakeLists.txt configures its Android branch with stand-in dependency
#      trees (check/deps) and the game, its Android sources included, compiles into
#      libmain.so with SDL_main exported.
# Needs xmllint, groovy, javac and the game's desktop build tools; ./corvanta.sh
# check-android installs them first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-android-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
jobs=${CORVANTA_JOBS:-4}
# groovy wants JAVA_HOME; the JDK whose javac is on PATH serves.
export JAVA_HOME=${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}

echo "android: XML"
find "$here/app/src/main" -name '*.xml' -print0 | xargs -0 xmllint --noout

echo "android: Gradle files"
for f in "$here/settings.gradle" "$here/build.gradle" "$here/app/build.gradle"; do
    groovy -e 'new GroovyShell().parse(new File(args[0]))' "$f" >/dev/null ||
        { echo "android: $f does not parse" >&2; exit 1; }
done

echo "android: Java helpers"
mkdir -p "$work/classes"
javac -Xlint:all -Werror --release 17 -d "$work/classes" \
    $(find "$here/check/stubs" "$here/app/src/main/java" -name '*.java') \
    "$here/check/StoreLinksCheck.java"
java -cp "$work/classes" com.corvanta.game.StoreLinksCheck

echo "android: CMake, Android branch"
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }; }
quiet cmake -S "$root" -B "$work/build" -G Ninja -DANDROID=ON -DCMAKE_BUILD_TYPE=Release \
    -DCORVANTA_DEPS_DIR="$here/check/deps" -DCORVANTA_TESTS=OFF -DCORVANTA_BENCH=OFF
quiet cmake --build "$work/build" -j"$jobs" --target corvanta
lib="$work/build/libmain.so"
nm -D --defined-only "$lib" >"$work/defined"
nm -D --undefined-only "$lib" >"$work/undefined"
nm -DC "$lib" | grep -v ' SDL_main$' >"$work/names" || true
grep -qw SDL_main "$work/defined" ||
    { echo "android: libmain.so does not export SDL_main" >&2; exit 1; }
grep -qw SDL_AndroidGetInternalStoragePath "$work/undefined" ||
    { echo "android: libmain.so was built without its Android sources" >&2; exit 1; }
# SDL's header renames `main` on Android; nothing of the game may carry the new name.
if grep -q 'SDL_main' "$work/names"; then
    echo "android: a name of the game was renamed to SDL_main" >&2
    exit 1
fi
echo "android: all checks hold"
