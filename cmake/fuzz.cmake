# libFuzzer programs (fuzz preset, clang): every fuzz/*_fuzz.cpp against the game libraries, which
# get the fuzzer's coverage hooks and the sanitizers. Configure with -DQUORVEL_TESTS=OFF (as
# tools/fuzz.sh does) to skip building the tests; the `fuzz` target builds only the programs.
#
# Each program is also a ctest entry labelled "fuzz": a smoke run of a few seconds over its seed
# corpus (QUORVEL_FUZZ_SMOKE_SECONDS), so a broken fuzz build or a seed that crashes fails CI.
# New inputs of a smoke run go to build/fuzz/smoke/<name>, never into the seed corpus.
option(QUORVEL_FUZZ "Build the libFuzzer programs in fuzz/ (clang only)" OFF)
set(QUORVEL_FUZZ_SMOKE_SECONDS 3 CACHE STRING "Seconds of each fuzz program's smoke run")
if(QUORVEL_FUZZ)
  # clang 14 cannot emit the function-type check together with coverage hooks in coroutines.
  set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize=function
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  set(fuzz_libs ${layer_libs})
  if(TARGET quorvel_app)
    list(APPEND fuzz_libs quorvel_app)
  endif()
  foreach(lib ${fuzz_libs})
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
    target_link_options(${lib} INTERFACE -fsanitize=address,undefined)
  endforeach()
  # The stand-in game server of the tests, for the programs that go over a real socket.
  add_library(quorvel_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/stand_in_server.cpp)
  target_include_directories(quorvel_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(quorvel_fuzz_support PRIVATE ${fuzz_sanitizers})
  target_link_libraries(quorvel_fuzz_support PUBLIC quorvel_engine)

  enable_testing()
  add_custom_target(fuzz)
  file(GLOB fuzz_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(fsrc ${fuzz_srcs})
    get_filename_component(fname ${fsrc} NAME_WE)
    add_executable(${fname} ${fsrc})
    target_compile_options(${fname} PRIVATE -fsanitize=fuzzer ${fuzz_sanitizers})
    target_link_options(${fname} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${fname} PRIVATE quorvel_game quorvel_fuzz_support)
    if(TARGET quorvel_app)
      target_link_libraries(${fname} PRIVATE quorvel_app)
    endif()
    # The game server's programs link its core (server/CMakeLists.txt gives it the hooks).
    if(fname MATCHES "^server_")
      target_link_libraries(${fname} PRIVATE quorvel_server_core)
    endif()
    add_dependencies(fuzz ${fname})

    set(smoke_dir ${CMAKE_BINARY_DIR}/smoke/${fname})
    set(artifact_dir ${CMAKE_BINARY_DIR}/artifacts/${fname})
    file(MAKE_DIRECTORY ${smoke_dir} ${artifact_dir})
    set(seeds)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/fuzz/corpus/${fname})
      set(seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/${fname})
    endif()
    add_test(NAME fuzz_smoke_${fname}
      COMMAND ${fname} -max_total_time=${QUORVEL_FUZZ_SMOKE_SECONDS} -timeout=10
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=${artifact_dir}/
        ${smoke_dir} ${seeds})
    set_tests_properties(fuzz_smoke_${fname} PROPERTIES LABELS fuzz
      TIMEOUT 120 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
