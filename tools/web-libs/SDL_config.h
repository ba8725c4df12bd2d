/* SDL's build configuration for Ougon's browser build: Emscripten video (WebGL through the GLES2
 * renderer), events, timers and Emscripten audio; no threads, joystick, haptic, sensor or hidapi,
 * which the game does not use. Installed as SDL_config.h so that the library and the game see
 * the same configuration. */

#ifndef SDL_config_h_
#define SDL_config_h_

#include "SDL_platform.h"

#ifdef __LP64__
/* Pointer size follows the compiler's own data model: a 64-bit memory build defines __LP64__ and
   gets 8, while the usual wasm32 build gets 4. */
#define SIZEOF_VOIDP 8
#else
#define SIZEOF_VOIDP 4
#endif
#define HAVE_GCC_ATOMICS 1

/* Useful headers */
#define STDC_HEADERS 1
/* The HAVE_ macros are switched off by leaving them undefined, as with HAVE_GETPAGESIZE below;
   setting one to 0 would still satisfy an #ifdef. */
#define HAVE_ALLOCA_H 1
#define HAVE_CTYPE_H 1
#define HAVE_ICONV_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_LIMITS_H 1
#define HAVE_MALLOC_H 1
#define HAVE_MATH_H 1
#define HAVE_MEMORY_H 1
#define HAVE_SIGNAL_H 1
#define HAVE_STDARG_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDIO_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRINGS_H 1
#define HAVE_STRING_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_WCHAR_H 1

/* C library functions */
#define HAVE_DLOPEN 1
/* These four belong together: with them SDL_malloc and its relatives use the C library's heap
   instead of SDL's bundled allocator. */
#define HAVE_MALLOC 1
#define HAVE_CALLOC 1
#define HAVE_REALLOC 1
#define HAVE_FREE 1
#define HAVE_ALLOCA 1
#define HAVE_GETENV 1
#define HAVE_SETENV 1
#define HAVE_PUTENV 1
#define HAVE_UNSETENV 1
#define HAVE_QSORT 1
#define HAVE_BSEARCH 1
#define HAVE_ABS 1
#define HAVE_BCOPY 1
#define HAVE_MEMSET 1
#define HAVE_MEMCPY 1
#define HAVE_MEMMOVE 1
#define HAVE_MEMCMP 1
#define HAVE_WCSLEN 1
#define HAVE_WCSDUP 1
#define HAVE_WCSSTR 1
#define HAVE_WCSCMP 1
#define HAVE_WCSNCMP 1
#define HAVE_WCSCASECMP 1
#define HAVE_WCSNCASECMP 1
#define HAVE_STRLEN 1
#define HAVE_STRLCPY 1
#define HAVE_STRLCAT 1
#define HAVE_STRCHR 1
#define HAVE_STRRCHR 1
#define HAVE_STRSTR 1
#define HAVE_STRTOK_R 1
#define HAVE_STRTOL 1
#define HAVE_STRTOUL 1
#define HAVE_STRTOLL 1
#define HAVE_STRTOULL 1
#define HAVE_STRTOD 1
#define HAVE_ATOI 1
#define HAVE_ATOF 1
#define HAVE_STRCMP 1
#define HAVE_STRNCMP 1
#define HAVE_STRCASECMP 1
#define HAVE_STRNCASECMP 1
#define HAVE_SSCANF 1
#define HAVE_VSSCANF 1
#define HAVE_VSNPRINTF 1
/* A constant, not a function: math.h supplies M_PI, so SDL need not define its own. */
#define HAVE_M_PI 1
#define HAVE_ACOS 1
#define HAVE_ACOSF 1
#define HAVE_ASIN 1
#define HAVE_ASINF 1
#define HAVE_ATAN 1
#define HAVE_ATANF 1
#define HAVE_ATAN2 1
#define HAVE_ATAN2F 1
#define HAVE_CEIL 1
#define HAVE_CEILF 1
#define HAVE_COPYSIGN 1
#define HAVE_COPYSIGNF 1
#define HAVE_COS 1
#define HAVE_COSF 1
#define HAVE_EXP 1
#define HAVE_EXPF 1
#define HAVE_FABS 1
#define HAVE_FABSF 1
#define HAVE_FLOOR 1
#define HAVE_FLOORF 1
#define HAVE_FMOD 1
#define HAVE_FMODF 1
#define HAVE_LOG 1
#define HAVE_LOGF 1
#define HAVE_LOG10 1
#define HAVE_LOG10F 1
#define HAVE_LROUND 1
#define HAVE_LROUNDF 1
#define HAVE_POW 1
#define HAVE_POWF 1
#define HAVE_ROUND  1
#define HAVE_ROUNDF 1
#define HAVE_SCALBN 1
#define HAVE_SCALBNF 1
#define HAVE_SIN 1
#define HAVE_SINF 1
#define HAVE_SQRT 1
#define HAVE_SQRTF 1
#define HAVE_TAN 1
#define HAVE_TANF 1
#define HAVE_TRUNC 1
#define HAVE_TRUNCF 1
#define HAVE_FSEEKO 1
#define HAVE_FSEEKO64 1
#define HAVE_SIGACTION 1
#define HAVE_SA_SIGACTION 1
#define HAVE_SETJMP 1
#define HAVE_NANOSLEEP 1
#define HAVE_SYSCONF 1
#define HAVE_CLOCK_GETTIME 1
/* #undef HAVE_GETPAGESIZE */
#define HAVE_MPROTECT 1
/* SDL_iconv uses the C library's converter only when this and HAVE_ICONV_H are both defined;
   otherwise SDL's built-in one is compiled. */
#define HAVE_ICONV 1

#define SDL_CPUINFO_DISABLED 1
/* Without threads, SDL_AddTimer callbacks are scheduled through the browser's event loop, so a
   main loop that never yields keeps them from running. */
#define SDL_THREADS_DISABLED 1
/* Asking SDL_Init for a subsystem that is compiled out fails, so callers must name the ones they
   need rather than pass SDL_INIT_EVERYTHING. */
#define SDL_JOYSTICK_DISABLED 1
#define SDL_JOYSTICK_DUMMY 1
#define SDL_HAPTIC_DISABLED 1
#define SDL_HAPTIC_DUMMY 1
#define SDL_SENSOR_DISABLED 1
#define SDL_SENSOR_DUMMY 1
#define SDL_HIDAPI_DISABLED 1

#define SDL_AUDIO_DRIVER_EMSCRIPTEN 1
#define SDL_LOADSO_DLOPEN 1
#define SDL_TIMER_UNIX 1
/* No dummy video driver is enabled beside this one, so creating a window needs a browser page. */
#define SDL_VIDEO_DRIVER_EMSCRIPTEN 1
/* The one accelerated renderer enabled here; it also needs SDL_VIDEO_OPENGL_ES2, whose calls
   Emscripten maps to WebGL. */
#define SDL_VIDEO_RENDER_OGL_ES2 1
#define SDL_VIDEO_OPENGL_ES2 1
#define SDL_VIDEO_OPENGL_EGL 1
#define SDL_POWER_EMSCRIPTEN 1
/* SDL's base and preference paths lie in Emscripten's virtual filesystem, which is in memory by
   default: saved files vanish on reload unless a persistent filesystem is mounted there and
   synced. */
#define SDL_FILESYSTEM_EMSCRIPTEN 1

#endif /* SDL_config_h_ */
