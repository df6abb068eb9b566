# Build options that catch faults before users do.
#
#   KOLVAT_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer on every
#                    target; undefined behaviour aborts (no recovery), so a
#                    finding fails the test that hit it. `make sanitize`
#                    builds in build-sanitize and runs the whole CTest suite.
#   KOLVAT_FUZZ      the libFuzzer targets of fuzz/ (configure with
#                    CMAKE_CXX_COMPILER=clang++); `make fuzz` builds in
#                    build-fuzz.
#   KOLVAT_WERROR    warnings are errors. The CI builds turn it on (the
#                    sanitizer build of `make sanitize` and the fuzz build of
#                    `make fuzz`/`make fuzz-ci`); `make run` and `make test`
#                    leave it off, so that a newer compiler's new warning
#                    does not stop a user's build.
option(KOLVAT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KOLVAT_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang++)" OFF)
option(KOLVAT_WERROR "Treat compiler warnings as errors" OFF)

add_compile_options(-Wall -Wextra -Wshadow -Wno-unused-parameter)
if(KOLVAT_WERROR)
    add_compile_options(-Werror)
endif()

# The money code converts between 64-bit, 128-bit and floating values on
# purpose; -Wconversion there makes every narrowing step visible.
set(KOLVAT_MONEY_WARNINGS -Wconversion -Wsign-conversion)

if(KOLVAT_SANITIZE)
    set(KOLVAT_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${KOLVAT_SANITIZER_FLAGS})
    add_link_options(${KOLVAT_SANITIZER_FLAGS})
endif()

if(KOLVAT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KOLVAT_FUZZ needs clang++ (configure with -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # Everything is instrumented for coverage and both sanitizers; the fuzz
    # targets add libFuzzer's main when they link.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
