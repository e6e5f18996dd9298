# Read by CTest after the test programs' own lists: the tests that feed hostile files to
# the readers get 30 seconds each. They take a few; a longer one is a hang.
foreach(test IN LISTS tests_storage_TESTS tests_app_TESTS)
  if(test MATCHES "^(Hostile|Leftover)")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 30)
  endif()
endforeach()
