# A short run of every fuzz target, part of each test run. The targets are
# built apart, with clang, by scripts/fuzz.sh; where they are not built the
# runs count as skipped.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/targets.txt)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt fuzz_rows REGEX "^[A-Za-z]")
foreach(row IN LISTS fuzz_rows)
  string(REGEX MATCH "^[A-Za-z0-9]+" name "${row}")
  add_test(NAME fuzz.${name} COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fuzz.sh run 5 ${name})
  set_tests_properties(fuzz.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                       ENVIRONMENT KORDANE_FUZZ_SEED=1)
endforeach()
