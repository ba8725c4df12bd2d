/* FreeType's stock options less what the browser build does not compile: compressed fonts
 * (zlib, LZW), Mac resource forks, incremental loading, BDF properties, variation fonts and
 * OT-SVG glyphs. */

#ifndef OUGON_FTOPTION_H_
#define OUGON_FTOPTION_H_

#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
#undef FT_CONFIG_OPTION_INCREMENTAL
#undef FT_CONFIG_OPTION_SVG
#undef TT_CONFIG_OPTION_BDF
#undef TT_CONFIG_OPTION_GX_VAR_SUPPORT

#endif /* OUGON_FTOPTION_H_ */
