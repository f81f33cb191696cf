# Layers as the build enforces them (the table is cmake/layers.txt).
#
# Each layer is one shared library. It compiles against a header tree of its own under the
# build directory, made of links to the headers it owns, and sees the public headers of a
# lower layer only by linking that layer: a header of a higher layer cannot be found while a
# lower layer compiles. Its libraries link with -z defs, so a call upward fails to link.

set(ZEPTAL_LAYER_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEPTAL_LAYER_TABLE})
set(ZEPTAL_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/include)

# Reads the table into ZEPTAL_LAYERS (names, lowest first), ZEPTAL_LAYER_<name>_SOURCES and
# ZEPTAL_LAYER_<name>_HEADERS.
file(STRINGS ${ZEPTAL_LAYER_TABLE} _zeptal_layer_lines REGEX "^layer ")
set(ZEPTAL_LAYERS)
foreach(line IN LISTS _zeptal_layer_lines)
  if(NOT line MATCHES "^layer ([a-z0-9_]+): *([^=]*)=(.*)$")
    message(FATAL_ERROR "cmake/layers.txt: cannot read \"${line}\"")
  endif()
  set(name ${CMAKE_MATCH_1})
  separate_arguments(sources UNIX_COMMAND "${CMAKE_MATCH_2}")
  separate_arguments(headers UNIX_COMMAND "${CMAKE_MATCH_3}")
  list(APPEND ZEPTAL_LAYERS ${name})
  set(ZEPTAL_LAYER_${name}_SOURCES ${sources})
  set(ZEPTAL_LAYER_${name}_HEADERS ${headers})
endforeach()

# The layer that owns a public header (path relative to include/zeptal), or "" for none.
function(zeptal_header_layer rel out)
  set(found "")
  foreach(name IN LISTS ZEPTAL_LAYERS)
    foreach(entry IN LISTS ZEPTAL_LAYER_${name}_HEADERS)
      if(entry MATCHES "/$")
        string(FIND "${rel}" "${entry}" at)
        if(at EQUAL 0)
          set(found ${name})
        endif()
      elseif(rel STREQUAL entry)
        set(found ${name})
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every public header belongs to a layer; the headers of each layer are linked into
# build/include/<layer>/zeptal/, made afresh at each configuration.
file(GLOB_RECURSE _zeptal_public_headers CONFIGURE_DEPENDS RELATIVE ${ZEPTAL_INCLUDE_DIR}/zeptal
  ${ZEPTAL_INCLUDE_DIR}/zeptal/*.h)
file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/include ${CMAKE_BINARY_DIR}/layer-sources)
foreach(rel IN LISTS _zeptal_public_headers)
  zeptal_header_layer(${rel} layer)
  if(NOT layer)
    message(FATAL_ERROR "include/zeptal/${rel} belongs to no layer: add it to cmake/layers.txt")
  endif()
  set(link ${CMAKE_BINARY_DIR}/include/${layer}/zeptal/${rel})
  get_filename_component(dir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${ZEPTAL_INCLUDE_DIR}/zeptal/${rel} ${link} SYMBOLIC)
  list(APPEND ZEPTAL_LAYER_${layer}_PUBLIC ${rel})
endforeach()

# The run path of installed libraries and programs, relative to where they lie, so that an
# installed package runs wherever it is put, without LD_LIBRARY_PATH.
file(RELATIVE_PATH _zeptal_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(ZEPTAL_LIBRARY_RPATH "$ORIGIN")
set(ZEPTAL_PROGRAM_RPATH "$ORIGIN/${_zeptal_bin_to_lib}")

# A call upward fails to link. Sanitizer and fuzzer runtimes of clang live in the program, not
# in the libraries, so such builds leave their symbols to the program.
set(ZEPTAL_NO_UNDEFINED ON)
if(ZEPTAL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(ZEPTAL_NO_UNDEFINED OFF)
endif()

# One shared library for a layer of the table: the sources of its folders, its own headers
# and its private sources (as "folder/file.h" from the repository root, and a one-folder
# layer's files by name too), and the public headers of the layers it links (deps, PUBLIC).
function(zeptal_layer target layer)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS;PRIVATE_DEPENDS")
  if(NOT layer IN_LIST ZEPTAL_LAYERS)
    message(FATAL_ERROR "zeptal_layer: no layer ${layer} in cmake/layers.txt")
  endif()
  set(srcs)
  set(private_root ${CMAKE_BINARY_DIR}/layer-sources/${layer})
  foreach(folder IN LISTS ZEPTAL_LAYER_${layer}_SOURCES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND srcs ${found})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder})
      get_filename_component(dir ${private_root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${private_root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(${target} SHARED ${srcs})
  target_include_directories(${target}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/include/${layer}>
           $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    PRIVATE ${private_root})
  list(LENGTH ZEPTAL_LAYER_${layer}_SOURCES folders)
  if(folders EQUAL 1)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/${ZEPTAL_LAYER_${layer}_SOURCES})
  endif()
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS}
    $<BUILD_INTERFACE:zeptal_options>)
  if(ZEPTAL_NO_UNDEFINED)
    target_link_options(${target} PRIVATE "LINKER:-z,defs")
  endif()
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION 0
    INSTALL_RPATH "${ZEPTAL_LIBRARY_RPATH}")
  set_property(GLOBAL APPEND PROPERTY ZEPTAL_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY ZEPTAL_LAYER_TARGET_${layer} ${target})
endfunction()

# Each public header compiles on its own, seeing only its layer and those below: one source
# per header that includes just that header, compiled against the header's layer.
function(zeptal_check_headers)
  foreach(layer IN LISTS ZEPTAL_LAYERS)
    get_property(target GLOBAL PROPERTY ZEPTAL_LAYER_TARGET_${layer})
    if(NOT target OR NOT ZEPTAL_LAYER_${layer}_PUBLIC)
      continue()
    endif()
    set(srcs)
    foreach(rel IN LISTS ZEPTAL_LAYER_${layer}_PUBLIC)
      string(MAKE_C_IDENTIFIER ${rel} id)
      set(src ${CMAKE_BINARY_DIR}/header-check/${layer}/${id}.cpp)
      file(CONFIGURE OUTPUT ${src} CONTENT "#include <zeptal/${rel}>\n")
      list(APPEND srcs ${src})
    endforeach()
    add_library(header_check_${layer} OBJECT ${srcs})
    target_link_libraries(header_check_${layer} PRIVATE ${target} zeptal_options)
  endforeach()
endfunction()
