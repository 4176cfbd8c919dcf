# Writes, for help2man, a section of the manual page of quorvane-cli with
# each command's own --help, the commands as the program's --help lists them.
#   cmake -DPROGRAMA=quorvane-cli -DSAIDA=file -P ComandosManual.cmake
function(ajuda saida)
  execute_process(COMMAND "${PROGRAMA}" ${ARGN} --help OUTPUT_VARIABLE texto RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "\"${PROGRAMA} ${ARGN} --help\" ended with status ${status}")
  endif()
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

ajuda(geral)
# The list of commands under its heading ("Commands:" in the build's
# language), which also names the page's section.
string(REGEX MATCH "\n([^ \n][^\n]*):\n((  [a-z]+ [^\n]*\n)+)" secao "${geral}")
set(titulo "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\n  [a-z]+ " comandos "\n${CMAKE_MATCH_2}")
if(NOT comandos)
  message(FATAL_ERROR "\"${PROGRAMA} --help\" lists no commands")
endif()
set(pagina "[${titulo}]\n")
foreach(comando IN LISTS comandos)
  string(STRIP "${comando}" comando)
  ajuda(texto ${comando})
  # As the terminal shows it: roff's escape character and its control
  # characters at the start of a line taken literally.
  string(REPLACE "\\" "\\e" texto "${texto}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" texto "${texto}")
  string(APPEND pagina ".SS ${comando}\n.nf\n${texto}.fi\n")
endforeach()
file(WRITE "${SAIDA}" "${pagina}")
