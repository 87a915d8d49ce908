# Writes the dynamic list of the symbols that the modules take from the program: every symbol
# that one of them needs and does not define, as `nm -D --undefined-only` names it, without its
# version. The program exports those alone, not every function of the engine.
#   cmake -DNM=<nm> -DOUT=<list file> -DMODULES=<module;module...> -P module_imports.cmake
set(names "")
foreach(module IN LISTS MODULES)
  execute_process(COMMAND ${NM} -D --undefined-only ${module} OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not list what ${module} needs")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listed}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^ *[A-Za-z] +([^@ ]+).*$" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "{\n")
foreach(name IN LISTS names)
  string(APPEND text "  \"${name}\";\n")
endforeach()
string(APPEND text "};\n")
# Written only when it changed, so that the program is linked again only then.
file(WRITE ${OUT}.new "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
