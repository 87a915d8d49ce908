# The walls between the game's folders. Each folder is a library that sees its own headers and those
# of the libraries it declares, and nothing else: an include across a wall that is not declared does
# not compile. docs/layers.md has the table of who declares whom.
#
# A folder's include root, <build>/walls/<folder>/, holds a link to each header of that folder alone
# (not of its subfolders, which are folders of their own), under the folder's own path, so that an
# include reads the same everywhere ("shell/loading.hpp"). A library puts its folder's root on its
# include path and passes it on to whoever declares it; nothing puts the source tree itself there
# (the tests, the benchmarks and the tools, which may include everything, do).

# slime_folder_root(<folder> <variable>): the include root of <folder>, made at the first asking.
function(slime_folder_root folder variable)
  string(REPLACE "/" "_" key "${folder}")
  set(root ${CMAKE_BINARY_DIR}/walls/${key})
  get_property(made GLOBAL PROPERTY SLIME_FOLDER_ROOT_${key} SET)
  if(NOT made)
    # Made afresh at each configuration; a header added or removed configures again.
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.hpp)
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
    set_property(GLOBAL PROPERTY SLIME_FOLDER_ROOT_${key} ${root})
  endif()
  set(${variable} ${root} PARENT_SCOPE)
endfunction()

# slime_walls(<target> FOLDER <folder> [DEPS <library>...]): <target> is built from <folder>'s
# sources; it sees that folder's headers and those of the libraries it declares (and, through
# them, what they declare, all of it further down).
function(slime_walls target)
  cmake_parse_arguments(W "" "FOLDER" "DEPS" ${ARGN})
  slime_folder_root(${W_FOLDER} root)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${W_DEPS})
  target_compile_options(${target} PRIVATE ${SLIME_WARNINGS})
  set_property(GLOBAL APPEND PROPERTY SLIME_WALLED_FOLDERS ${W_FOLDER})
endfunction()

# slime_folder_library(<name> <folder> [DEPS <library>...]): the static library of every .cpp of
# <folder> (not of its subfolders).
function(slime_folder_library name folder)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  slime_walls(${name} FOLDER ${folder} DEPS ${L_DEPS})
endfunction()
