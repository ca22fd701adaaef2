# Makes the one-file page: the template with the style, the example plan, the module (its
# WebAssembly already inside), the worker's script and the page's script put in place of their
# markers. The page's scripts are ES modules; a page opened from the disk cannot fetch one
# module from another, so each becomes a scope of its own in one script, in the order given
# (each after the modules it imports), that hands on what it exports and nothing else:
#   import {a, b} from './name.js';          becomes  const {a, b} = name_module;
#   export function f / const c / class K     becomes  the declaration, and f, c, K handed on
# The worker is made the same way from plan_text.js and worker.js, after the module's script.
# Usage: cmake -DTEMPLATE=index.html -DSTYLE=style.css -DTEXT=plan_text.js
#              "-DSCRIPTS=box.js|page.js" -DWORKER=worker.js -DPLAN=bands.txt -DMODULE=module.js -DVERSION=1.1
#              -DOUTPUT=page.html -P embed.cmake

# The modules of `files` as one script's text, in `out`.
function(bundle out files)
  set(bundled "")
  foreach(file ${files})
    file(READ ${file} script)
    get_filename_component(name ${file} NAME_WE)
    set(script "\n${script}")
    string(REGEX MATCHALL "\nexport (async function|function|const|let|class) [A-Za-z0-9_$]+" declared "${script}")
    set(names "")
    foreach(declaration ${declared})
      string(REGEX REPLACE ".* " "" exported "${declaration}")
      list(APPEND names ${exported})
    endforeach()
    string(REPLACE "\nexport " "\n" script "${script}")
    string(REGEX REPLACE "\nimport ({[^}]*}) from '\\./([a-z_]+)\\.js';" "\nconst \\1 = \\2_module;"
           script "${script}")
    if(script MATCHES "\nimport ")
      message(FATAL_ERROR "${file}: an import that is not of the form import {a, b} from './name.js';")
    endif()
    string(REPLACE ";" ", " names "${names}")
    string(APPEND bundled "const ${name}_module = (() => {${script}\nreturn {${names}};\n})();\n")
  endforeach()
  string(FIND "${bundled}" "</script" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "a script holds </script and cannot be embedded")
  endif()
  set(${out} "(() => {\n'use strict';\n${bundled}})();\n" PARENT_SCOPE)
endfunction()

file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
bundle(scripts "${SCRIPTS}")
bundle(worker "${TEXT};${WORKER}")
file(READ ${PLAN} plan)
file(READ ${MODULE} module)

# The plan stands as text in a textarea; neither script may end its script element early.
string(REPLACE "&" "&amp;" plan "${plan}")
string(REPLACE "<" "&lt;" plan "${plan}")
string(FIND "${module}" "</script" found)
if(NOT found EQUAL -1)
  message(FATAL_ERROR "the module holds </script and cannot be embedded")
endif()

set(version "${VERSION}")
# The version first, so that no plan's text is taken for its marker, and the module last, so
# that nothing in it is taken for a marker.
foreach(part version style plan scripts worker module)
  string(TOUPPER ${part} marker)
  string(REPLACE "@${marker}@" "${${part}}" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
