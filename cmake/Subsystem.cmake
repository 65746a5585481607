# One static library per subsystem folder; sources are picked up by glob so that adding a
# behaviour needs no build edit. A library may live in a folder inside another's (the
# scene pieces in scenes/manager inside scenes): the inner one is declared first, and the
# outer one leaves the inner folder's sources out. EXCLUDE names files or subfolders the
# library leaves out otherwise (a main, the window back end built apart).
#
#   velloway_subsystem(<name> [FOLDER <folder under src>] [EXCLUDE <file or folder>...]
#                      [DEPS <library>...] [PRIVATE_DEPS <target>...])
#
# DEPS are the libraries whose headers this one includes; the layering test (registered by
# velloway_layering_test) fails on an include of any other library's header.
function(velloway_subsystem name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${name})
  endif()
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(folders GLOBAL PROPERTY VELLOWAY_FOLDERS)
  foreach(folder IN LISTS folders)
    string(FIND "${ARG_FOLDER}/" "${folder}/" at)
    if(at EQUAL 0)
      message(FATAL_ERROR "velloway_subsystem(${name}): declare it before the library of ${folder}")
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${ARG_FOLDER}/*.cpp)
  foreach(folder IN LISTS folders)
    string(FIND "${folder}/" "${ARG_FOLDER}/" at)
    if(at EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${root}/${folder}/")
    endif()
  endforeach()
  foreach(entry IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${root}/${ARG_FOLDER}/${entry}(/.*)?$")
  endforeach()

  set_property(GLOBAL APPEND PROPERTY VELLOWAY_FOLDERS ${ARG_FOLDER})
  set_property(GLOBAL APPEND PROPERTY VELLOWAY_LAYERS ${name})
  set_property(GLOBAL PROPERTY VELLOWAY_LAYER_${name}_FOLDER ${ARG_FOLDER})
  set_property(GLOBAL PROPERTY VELLOWAY_LAYER_${name}_DEPS ${ARG_DEPS})
  set_property(GLOBAL PROPERTY VELLOWAY_LAYER_${name}_EXCLUDE ${ARG_EXCLUDE})

  if(NOT sources)
    # A subsystem not written yet still exists as a target for its dependents.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Writes every library's folder and declared dependencies for the layering check, and
# registers the check as a test.
function(velloway_layering_test)
  get_property(layers GLOBAL PROPERTY VELLOWAY_LAYERS)
  set(text "set(LAYERS ${layers})\n")
  foreach(name IN LISTS layers)
    get_property(folder GLOBAL PROPERTY VELLOWAY_LAYER_${name}_FOLDER)
    get_property(deps GLOBAL PROPERTY VELLOWAY_LAYER_${name}_DEPS)
    get_property(exclude GLOBAL PROPERTY VELLOWAY_LAYER_${name}_EXCLUDE)
    string(APPEND text "set(LAYER_${name}_FOLDER ${folder})\nset(LAYER_${name}_DEPS ${deps})\n"
           "set(LAYER_${name}_EXCLUDE ${exclude})\n")
  endforeach()
  set(map ${CMAKE_BINARY_DIR}/layers.cmake)
  file(WRITE ${map} "${text}")
  add_test(NAME Layering.IncludesFollowTheDeclaredDependencies
           COMMAND ${CMAKE_COMMAND} -DLAYERS=${map} -DSOURCE=${PROJECT_SOURCE_DIR}/src
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake)
endfunction()

# One test executable per subsystem folder, every case registered with ctest.
function(velloway_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60)
endfunction()
