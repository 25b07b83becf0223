#pragma once
// The GLES 3.0 API, linked directly from libGLESv2 (no loader): the same calls exist on desktop
// Mesa, in WebGL 2 and on phones.
#include <GLES3/gl3.h>
