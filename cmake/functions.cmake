set(STANDARD_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <numbers> <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <variant> <vector> <fmt/printf.h>)

# Sets `result` to every source file below the given folders.
function(find_sources result)
  list(TRANSFORM ARGN APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Keeps a copy of the folder `from` in the folder `to` below the program's. Files that are compiled in stay behind.
function(add_data_files name from to)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
  list(FILTER files EXCLUDE REGEX "\\.inc$")
  foreach(file IN LISTS files)
    cmake_path(SET copy NORMALIZE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${to}/${file})
    add_custom_command(OUTPUT ${copy} DEPENDS ${from}/${file} COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${copy})
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${name} DEPENDS ${copies})
  add_dependencies(product ${name})
endfunction()

# Builds the sources below the current folder into bin/plugins/<name>/lib<name>.so, with res/<name> beside it.
# Tests and benchmarks reach the inside of a plug-in by linking <name>_objects.
function(add_plugin name)
  find_sources(sources .)
  add_library(${name}_objects OBJECT ${sources})
  target_link_libraries(${name}_objects PUBLIC korvo_host Qt6::Widgets)
  target_precompile_headers(${name}_objects PRIVATE ${STANDARD_HEADERS})
  set_target_properties(${name}_objects PROPERTIES OPTIMIZE_DEPENDENCIES ON)

  add_library(${name} MODULE)
  target_link_libraries(${name} PRIVATE ${name}_objects)
  target_link_options(${name} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin_exports.map)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/plugins/${name})
  add_dependencies(product ${name})
  add_data_files(${name}_data ${PROJECT_SOURCE_DIR}/res/${name} plugins/${name})
endfunction()
