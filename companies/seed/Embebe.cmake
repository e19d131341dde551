# Writes OUT, a C++ source that holds every seed file of FILES as a text
# constant, so the seed data travels inside the program.
#   cmake -DOUT=<file.cpp> -DFILES=<a.tsv;b.tsv> -P Embebe.cmake
set(body "// Generated from companies/seed by Embebe.cmake; edit the seed files instead.\n")
string(APPEND body "#include \"companies/Semillas.h\"\n\nnamespace kovra::companies::semillas {\n\n")
string(APPEND body "const std::vector<FicheroSemilla>& ficheros()\n{\n    static const std::vector<FicheroSemilla> todos = {\n")
foreach(f IN LISTS FILES)
  get_filename_component(name ${f} NAME)
  file(READ ${f} content)
  string(FIND "${content}" ")kovraseed\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${f} holds the closing delimiter of the raw string")
  endif()
  string(APPEND body "        {\"${name}\", R\"kovraseed(${content})kovraseed\"},\n")
endforeach()
string(APPEND body "    };\n    return todos;\n}\n\n} // namespace kovra::companies::semillas\n")
file(WRITE ${OUT}.tmp "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
