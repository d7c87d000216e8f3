# Pictures: hand-written SVG sources, resources/art/<bundle>/<name>.svg,
# rendered at build time by rsvg-convert (Debian librsvg2-bin) into the app's
# bundle folder as <bundle>/<name>.png and <name>@2x.png, the names and scales
# the platform's image lookup resolves. Text in a picture resolves its
# families through the project's font configuration, as the view tree does.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# gamehost_render_art(TARGET name SOURCE_DIR dir OUTPUT_DIR dir MANIFEST file
#                     FONTCONFIG file PRODUCT_DIRS dirs...)
# Adds to TARGET (a custom target made here) the rendering of every source
# and a check that fails the build when a picture in MANIFEST, or a bundle
# picture named by a string in PRODUCT_DIRS' sources, has no source of the
# size the manifest gives (cmake/CheckArt.cmake).
function(gamehost_render_art)
  cmake_parse_arguments(A "" "TARGET;SOURCE_DIR;OUTPUT_DIR;MANIFEST;FONTCONFIG" "PRODUCT_DIRS"
                        ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${A_SOURCE_DIR} ${A_SOURCE_DIR}/*.svg)
  set(outputs)
  set(source_files)
  foreach(relative IN LISTS sources)
    string(REGEX REPLACE "\\.svg$" "" name "${relative}")
    set(svg ${A_SOURCE_DIR}/${relative})
    set(png ${A_OUTPUT_DIR}/${name}.png)
    set(png2x ${A_OUTPUT_DIR}/${name}@2x.png)
    # mkdir(1) and env(1), not `cmake -E`: a CMake process per step cost
    # about half the time of drawing the bundle.
    get_filename_component(folder ${png} DIRECTORY)
    set(render env FONTCONFIG_FILE=${A_FONTCONFIG} ${RSVG_CONVERT})
    add_custom_command(
      OUTPUT ${png} ${png2x}
      COMMAND mkdir -p ${folder}
      COMMAND ${render} --zoom 1 --output ${png} ${svg}
      COMMAND ${render} --zoom 2 --output ${png2x} ${svg}
      DEPENDS ${svg} ${A_FONTCONFIG}
      COMMENT "Drawing ${name}"
      VERBATIM)
    list(APPEND outputs ${png} ${png2x})
    list(APPEND source_files ${svg})
  endforeach()

  set(product_files)
  foreach(dir IN LISTS A_PRODUCT_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND product_files ${found})
  endforeach()
  # The folders go to the check as one argument, '|'-separated.
  list(JOIN A_PRODUCT_DIRS "|" product_dirs)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${A_TARGET}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${A_MANIFEST} -DSOURCE_DIR=${A_SOURCE_DIR}
            -DPRODUCT_DIRS=${product_dirs} -P ${PROJECT_SOURCE_DIR}/cmake/CheckArt.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${A_MANIFEST} ${source_files} ${product_files} ${PROJECT_SOURCE_DIR}/cmake/CheckArt.cmake
    COMMENT "Checking that every picture the product names has a source"
    VERBATIM)

  add_custom_target(${A_TARGET} ALL DEPENDS ${stamp} ${outputs})
endfunction()
