# The SDL libraries for a page (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf), compiled
# straight from their Debian sources in one parallel make: SDL's own CMake spends
# minutes on compiler checks whose answers for emscripten never change, so they
# are written down in web/sdl/SDL_config.h instead. Only what the game uses is
# built: PNG and SVG pictures, WAV and Ogg Vorbis sound, FreeType's fonts.
#
# make -f web/sdl.mk -j N SOURCES=DIR OBJECTS=DIR PREFIX=DIR FLAGS="-O2"
# SOURCES holds src-libsdl2, src-libsdl2-image, src-libsdl2-mixer, src-libsdl2-ttf
# and src-freetype (its headers only: FreeType itself is built apart).

web := $(patsubst %/,%,$(dir $(lastword $(MAKEFILE_LIST))))
sdl := $(SOURCES)/src-libsdl2
image := $(SOURCES)/src-libsdl2-image
mixer := $(SOURCES)/src-libsdl2-mixer
ttf := $(SOURCES)/src-libsdl2-ttf

# SDL's emscripten build as its CMake makes it, less the renderers of other platforms.
sdl_sources := SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c \
  SDL_utils.c atomic/SDL_atomic.c atomic/SDL_spinlock.c audio/SDL_audio.c audio/SDL_audiocvt.c \
  audio/SDL_audiodev.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c audio/SDL_wave.c audio/disk/SDL_diskaudio.c \
  audio/dummy/SDL_dummyaudio.c audio/emscripten/SDL_emscriptenaudio.c cpuinfo/SDL_cpuinfo.c dynapi/SDL_dynapi.c \
  events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c events/SDL_events.c \
  events/SDL_gesture.c events/SDL_keyboard.c events/SDL_keysym_to_scancode.c events/SDL_mouse.c events/SDL_quit.c \
  events/SDL_scancode_tables.c events/SDL_touch.c events/SDL_windowevents.c events/imKStoUCS.c file/SDL_rwops.c \
  filesystem/emscripten/SDL_sysfilesystem.c haptic/SDL_haptic.c haptic/dummy/SDL_syshaptic.c hidapi/SDL_hidapi.c \
  joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c \
  joystick/emscripten/SDL_sysjoystick.c joystick/virtual/SDL_virtualjoystick.c \
  libm/e_atan2.c libm/e_exp.c libm/e_fmod.c libm/e_log.c libm/e_log10.c libm/e_pow.c libm/e_rem_pio2.c \
  libm/e_sqrt.c libm/k_cos.c libm/k_rem_pio2.c libm/k_sin.c libm/k_tan.c libm/s_atan.c libm/s_copysign.c \
  libm/s_cos.c libm/s_fabs.c libm/s_floor.c libm/s_scalbn.c libm/s_sin.c libm/s_tan.c \
  loadso/dummy/SDL_sysloadso.c locale/SDL_locale.c locale/emscripten/SDL_syslocale.c misc/SDL_url.c \
  misc/emscripten/SDL_sysurl.c power/SDL_power.c power/emscripten/SDL_syspower.c \
  render/SDL_render.c render/SDL_yuv_sw.c render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c \
  render/software/SDL_blendfillrect.c render/software/SDL_blendline.c render/software/SDL_blendpoint.c \
  render/software/SDL_drawline.c render/software/SDL_drawpoint.c render/software/SDL_render_sw.c \
  render/software/SDL_rotate.c render/software/SDL_triangle.c sensor/SDL_sensor.c sensor/dummy/SDL_dummysensor.c \
  stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c \
  stdlib/SDL_mslibc.c stdlib/SDL_qsort.c stdlib/SDL_stdlib.c stdlib/SDL_string.c stdlib/SDL_strtokr.c \
  thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c thread/generic/SDL_syssem.c \
  thread/generic/SDL_systhread.c thread/generic/SDL_systls.c timer/SDL_timer.c timer/unix/SDL_systimer.c \
  video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c video/SDL_blit_N.c \
  video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c video/SDL_bmp.c video/SDL_clipboard.c \
  video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c video/SDL_rect.c video/SDL_shape.c video/SDL_stretch.c \
  video/SDL_surface.c video/SDL_video.c video/SDL_vulkan_utils.c video/SDL_yuv.c video/dummy/SDL_nullevents.c \
  video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c video/emscripten/SDL_emscriptenevents.c \
  video/emscripten/SDL_emscriptenframebuffer.c video/emscripten/SDL_emscriptenmouse.c \
  video/emscripten/SDL_emscriptenopengles.c video/emscripten/SDL_emscriptenvideo.c \
  video/offscreen/SDL_offscreenevents.c video/offscreen/SDL_offscreenframebuffer.c \
  video/offscreen/SDL_offscreenopengles.c video/offscreen/SDL_offscreenvideo.c video/offscreen/SDL_offscreenwindow.c \
  video/yuv2rgb/yuv_rgb.c
# Every format's file, since IMG.c names them all; those not turned on below compile to stubs.
image_sources := $(filter-out IMG_WIC.c,$(notdir $(wildcard $(image)/IMG*.c)))
mixer_sources := mixer.c music.c utils.c effect_position.c effect_stereoreverse.c effects_internal.c \
  $(addprefix codecs/,$(notdir $(wildcard $(mixer)/src/codecs/*.c)))

sdl_headers := -I$(web)/sdl -I$(sdl)/include
sdl_flags := -fno-strict-aliasing -fvisibility=hidden -DNDEBUG -DSDL_STATIC_LIB -DUSING_GENERATED_CONFIG_H \
  $(sdl_headers) -idirafter $(sdl)/src/video/khronos -w
image_flags := -fvisibility=hidden -DNDEBUG -DUSE_STBIMAGE -DLOAD_PNG -DLOAD_SVG -DSDL_IMAGE_SAVE_PNG=1 \
  $(sdl_headers) -I$(image) -w
mixer_flags := -fvisibility=hidden -DNDEBUG -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB \
  $(sdl_headers) -I$(mixer)/include -I$(mixer)/src -I$(mixer)/src/codecs -w
ttf_flags := -fvisibility=hidden -DNDEBUG $(sdl_headers) -I$(SOURCES)/src-freetype/include -w

libraries := $(addprefix $(PREFIX)/lib/,libSDL2.a libSDL2_image.a libSDL2_mixer.a libSDL2_ttf.a)
all: $(libraries) headers

$(OBJECTS)/sdl/%.o: $(sdl)/src/%.c
	@mkdir -p $(@D)
	emcc $(FLAGS) $(sdl_flags) -c $< -o $@
$(OBJECTS)/image/%.o: $(image)/%.c
	@mkdir -p $(@D)
	emcc $(FLAGS) $(image_flags) -c $< -o $@
$(OBJECTS)/mixer/%.o: $(mixer)/src/%.c
	@mkdir -p $(@D)
	emcc $(FLAGS) $(mixer_flags) -c $< -o $@
$(OBJECTS)/ttf/%.o: $(ttf)/%.c
	@mkdir -p $(@D)
	emcc $(FLAGS) $(ttf_flags) -c $< -o $@

define archive
	@mkdir -p $(@D)
	rm -f $@
	emar rcs $@ $^
endef
$(PREFIX)/lib/libSDL2.a: $(patsubst %.c,$(OBJECTS)/sdl/%.o,$(sdl_sources)); $(archive)
$(PREFIX)/lib/libSDL2_image.a: $(patsubst %.c,$(OBJECTS)/image/%.o,$(image_sources)); $(archive)
$(PREFIX)/lib/libSDL2_mixer.a: $(patsubst %.c,$(OBJECTS)/mixer/%.o,$(mixer_sources)); $(archive)
$(PREFIX)/lib/libSDL2_ttf.a: $(OBJECTS)/ttf/SDL_ttf.o; $(archive)

# Where the desktop's packages put them: <SDL.h>, <SDL_image.h> and the rest in include/SDL2.
headers:
	mkdir -p $(PREFIX)/include/SDL2
	cp $(filter-out $(sdl)/include/SDL_config%,$(wildcard $(sdl)/include/*.h)) $(PREFIX)/include/SDL2/
	cp $(web)/sdl/SDL_config.h $(image)/SDL_image.h $(mixer)/include/SDL_mixer.h $(ttf)/SDL_ttf.h $(PREFIX)/include/SDL2/

.PHONY: all headers
