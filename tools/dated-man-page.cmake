# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a man page with the date of the build in its .TH line, for gzip after it:
# cmake -DSOURCE=man/kelvaron.1 -DOUTPUT=build/man/kelvaron.1 -P tools/dated-man-page.cmake
# The date is today's, or SOURCE_DATE_EPOCH's when set (a reproducible build).
string(TIMESTAMP date "%Y-%m-%d" UTC)
file(READ "${SOURCE}" page)
string(REGEX REPLACE "(^|\n)(\\.TH [^ ]+ [^ ]+ )\"[^\"]*\"" "\\1\\2\"${date}\"" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
