#!/bin/sh
# Runs build-package.sh on copies of the source tree, with dpkg-buildpackage
# replaced by one that only lists the tree it was started in (and leaves an
# empty .deb): from a tree that is no git clone (a source tarball), every file
# must reach the package's copy; from a clone whose git fails, the script must
# stop and say so.
#
# usage: copy-test.sh SOURCE_TREE
set -eu
tree="$(cd "$1" && pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/calcod-copy.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$scratch/bin"
cat >"$scratch/bin/dpkg-buildpackage" <<'EOF'
#!/bin/sh
find . -type f | sort >"$LISTED"
touch ../calcod_0-0_all.deb
EOF
chmod +x "$scratch/bin/dpkg-buildpackage"
export LISTED="$scratch/listed"

# The source files alone, as a tarball holds them: without the build folders
# of a work tree or of a package build (which runs this test too).
mkdir "$scratch/tarball"
(cd "$tree" && tar --exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./obj-*' \
    --exclude=./debian/.debhelper --exclude=./debian/calcod --exclude=./debian/calcod-dbgsym --exclude=./debian/tmp \
    --exclude=./debian/files --exclude='./debian/*.substvars' --exclude='./debian/*.debhelper.log' \
    --exclude=./debian/debhelper-build-stamp \
    -cf "$scratch/tree.tar" .)
tar -xf "$scratch/tree.tar" -C "$scratch/tarball"
(cd "$scratch/tarball" && find . -type f | sort) >"$scratch/expected"

echo "== a tree without .git"
PATH="$scratch/bin:$PATH" "$scratch/tarball/packaging/build-package.sh" "$scratch/tarball/build-deb" ||
    fail "build-package.sh failed on a tree without .git"
[ -s "$LISTED" ] || fail "dpkg-buildpackage was not run, or on an empty copy"
diff "$scratch/expected" "$LISTED" || fail "the package's copy differs from the tree"
grep -qx './debian/changelog' "$LISTED" || fail "no debian/changelog in the copy"

echo "== a clone whose git fails"
rm -f "$LISTED"
mkdir "$scratch/tarball/.git"
cat >"$scratch/bin/git" <<'EOF'
#!/bin/sh
echo "fatal: not a git repository" >&2
exit 128
EOF
chmod +x "$scratch/bin/git"
status=0
PATH="$scratch/bin:$PATH" "$scratch/tarball/packaging/build-package.sh" "$scratch/tarball/build-deb" \
    2>"$scratch/errors" || status=$?
cat "$scratch/errors"
[ "$status" -ne 0 ] || fail "build-package.sh went on after git failed"
[ ! -e "$LISTED" ] || fail "dpkg-buildpackage was run on an empty copy"
grep -q 'git ls-files' "$scratch/errors" || fail "the message does not name git"
echo PASS
