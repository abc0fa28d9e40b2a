# cmake -P script: copies the shipped folders of data/ into the program folder,
# the sample course (data/tasks) into TASKS beside it, and makes the working
# and project folders of the program tree.
file(MAKE_DIRECTORY ${DST} ${TREE}/USER ${TREE}/PROJECTS)
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(e IN LISTS entries)
  if(IS_DIRECTORY ${SRC}/${e} AND (e MATCHES "^LANG" OR e STREQUAL "rules" OR e STREQUAL "@Hlp"))
    file(COPY ${SRC}/${e} DESTINATION ${DST})
  endif()
endforeach()
# The sample course lies where the sequence dialogs start: beside the program folder.
if(IS_DIRECTORY ${SRC}/tasks)
  file(GLOB course ${SRC}/tasks/*)
  file(COPY ${course} DESTINATION ${TREE}/TASKS)
endif()
