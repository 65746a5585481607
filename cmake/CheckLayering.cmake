# The layering check, run by ctest as `cmake -DLAYERS=<map> -DSOURCE=<src> -P CheckLayering.cmake`.
# Every file of a library under src/ may include its own headers, the headers of the
# libraries it declares in src/CMakeLists.txt, and the C++ standard library; only platform
# may include anything else. A declared library none of whose headers is included is a
# failure too, so the declarations stay the real dependencies. What a library excludes (a
# main, a back end built apart) is not its code and is not checked against it.
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

set(standard
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
    climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution expected
    filesystem format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
    istream iterator latch limits list locale map memory memory_resource mutex new numbers numeric optional
    ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
    sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)

# The library a path under src/ belongs to: the one with the longest folder it lies in.
function(owner_of path out)
  set(best "")
  set(best_length 0)
  foreach(layer IN LISTS LAYERS)
    set(folder ${LAYER_${layer}_FOLDER})
    string(LENGTH "${folder}" length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${layer})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(layer IN LISTS LAYERS)
  set(folder ${LAYER_${layer}_FOLDER})
  set(declared ${LAYER_${layer}_DEPS})
  set(used "")
  file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.hpp ${SOURCE}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    owner_of(${file} file_owner)
    if(NOT file_owner STREQUAL layer)
      continue()
    endif()
    set(excluded FALSE)
    foreach(entry IN LISTS LAYER_${layer}_EXCLUDE)
      if(file MATCHES "^${folder}/${entry}(/.*)?$")
        set(excluded TRUE)
      endif()
    endforeach()
    if(excluded)
      continue()
    endif()
    get_filename_component(directory ${file} DIRECTORY)
    file(STRINGS ${SOURCE}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header ${CMAKE_MATCH_1})
        owner_of(${header} header_owner)
        if(NOT header_owner AND EXISTS ${SOURCE}/${directory}/${header})
          owner_of(${directory}/${header} header_owner)
        endif()
        if(NOT header_owner)
          if(NOT layer STREQUAL "platform")
            list(APPEND failures "src/${file}: \"${header}\" is no library's header (third-party headers only in platform)")
          endif()
        elseif(header_owner STREQUAL layer)
        elseif(header_owner IN_LIST declared)
          list(APPEND used ${header_owner})
        else()
          list(APPEND failures "src/${file}: includes \"${header}\" of ${header_owner}, which ${layer} does not declare")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(header ${CMAKE_MATCH_1})
        if(NOT header IN_LIST standard AND NOT layer STREQUAL "platform")
          list(APPEND failures "src/${file}: <${header}> is not a standard header, and third-party headers belong in platform only")
        endif()
      endif()
    endforeach()
  endforeach()
  foreach(dependency IN LISTS declared)
    if(dependency IN_LIST LAYERS AND NOT dependency IN_LIST used)
      list(APPEND failures "${layer} declares ${dependency} but includes none of its headers")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes crossing the declared dependencies:\n  ${text}")
endif()
list(LENGTH LAYERS count)
message(STATUS "Layering holds for ${count} libraries")
