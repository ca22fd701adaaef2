# Makes the one-file page: the template with the style, the example plan, the module (its
# WebAssembly already inside), the plan-text and worker's scripts and the page's scripts (a
# script element each, in order) put in place of their markers. The module and the worker's script stand as text, from which the page makes
# its worker with the plan-text script, which the page runs too, so that the one file works
# from the disk.
# Usage: cmake -DTEMPLATE=index.html -DSTYLE=style.css -DTEXT=plan_text.js
#              "-DSCRIPTS=box.js|page.js" -DWORKER=worker.js -DPLAN=bands.txt -DMODULE=module.js -DVERSION=1.1
#              -DOUTPUT=page.html -P embed.cmake
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
set(scripts "")
foreach(file ${SCRIPTS})
  file(READ ${file} script)
  string(FIND "${script}" "</script" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "${file} holds </script and cannot be embedded")
  endif()
  string(APPEND scripts "<script>\n${script}</script>\n")
endforeach()
file(READ ${WORKER} worker)
file(READ ${TEXT} text)
file(READ ${PLAN} plan)
file(READ ${MODULE} module)

# The plan stands as text in a textarea; neither script may end its script element early.
string(REPLACE "&" "&amp;" plan "${plan}")
string(REPLACE "<" "&lt;" plan "${plan}")
foreach(part text worker module)
  string(FIND "${${part}}" "</script" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the ${part} holds </script and cannot be embedded")
  endif()
endforeach()

set(version "${VERSION}")
# The version first, so that no plan's text is taken for its marker, and the module last, so
# that nothing in it is taken for a marker.
foreach(part version style plan text scripts worker module)
  string(TOUPPER ${part} marker)
  string(REPLACE "@${marker}@" "${${part}}" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
