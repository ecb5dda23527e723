# The web build's program is the page's script and wasm, with the content
# packed beside them: all of it lands in site/, ready for a static server.
set(DW_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(GLOB_RECURSE DW_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_target_properties(deepwake PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${DW_SITE_DIR}
  SUFFIX .js
  # A changed content file or page script packs the site again.
  LINK_DEPENDS "${DW_CONTENT_FILES};${CMAKE_SOURCE_DIR}/web/storage.js")
target_link_options(deepwake PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  # The end of a run exits the program (its store closed), and the page hears the code.
  -sEXIT_RUNTIME=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -lidbfs.js
  # What SDL's own JavaScript calls (its sound starts on the first touch or key through the first);
  # read from a file, since a build tool's quoting mangles the dollar signs of their names.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  # The program finds its content beside itself, as on the desktop.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${DW_SITE_DIR}/index.html COPYONLY)
