# One folder, one library. The sources are the folder's own .cpp/.h files (not
# its subfolders: those are libraries of their own); the tests are every .cpp in
# tests/ beside them, built into one GoogleTest executable.
#
#   kovra_module(<target> [QT] [DEPS <libs>...] [TEST_DEPS <libs>...] [TEST_LABELS <labels>...])
#
# QT links Qt Widgets and runs moc; its tests get a QApplication on the
# offscreen platform. Label "db" marks tests that the CI also runs on PostgreSQL.
function(kovra_module target)
  cmake_parse_arguments(KM "QT" "" "DEPS;TEST_DEPS;TEST_LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(has_cpp FALSE)
  foreach(s ${srcs})
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
  if(KM_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${target} ${scope} Qt6::Widgets Qt6::PrintSupport)
  endif()
  if(KM_DEPS)
    target_link_libraries(${target} ${scope} ${KM_DEPS})
  endif()

  if(KOVRA_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    if(tsrcs)
      add_executable(${target}_tests ${tsrcs})
      if(KM_QT)
        set_target_properties(${target}_tests PROPERTIES AUTOMOC ON)
        target_link_libraries(${target}_tests PRIVATE kovra_testmain_gui)
      else()
        target_link_libraries(${target}_tests PRIVATE kovra_testmain)
      endif()
      target_link_libraries(${target}_tests PRIVATE ${target} ${KM_TEST_DEPS})
      set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
      if(KM_TEST_LABELS)
        list(APPEND props LABELS "${KM_TEST_LABELS}")
      endif()
      gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
    endif()
  endif()
endfunction()
