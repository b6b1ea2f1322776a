# shellcheck shell=bash
# Sanitizer settings for running the tests of build-asan (sourced by tools/probar_asan.sh).
asan_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Undefined behaviour stops the test with its stack instead of printing and going on.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# strndup is not intercepted: the X keyboard library (under Xvfb) hands it a buffer without a
# terminating NUL but with the length, which strndup honours and the interceptor does not.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1:intercept_strndup=0}"
# Leaks inside the libraries below the program (fontconfig, the X and GL stacks, Qt's
# plugin loading) are not ours to fix; see the file for each entry's reason.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$asan_dir/lsan.supp:print_suppressions=0}"
unset asan_dir
