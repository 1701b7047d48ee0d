# Lays out the application folder next to the built program: the shipped data
# and the folders the program expects, even where the data has none yet.
foreach(sub Resource help CrossCss IframCss Backup)
  file(MAKE_DIRECTORY ${DEST}/${sub})
endforeach()
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DEST})
endif()
