/*
 * Looks up a row of constant lighting values by index and hands it to OpenGL's fixed-function
 * lighting as the front-face material. apply() asks entry() for the row and passes its values on;
 * entry() itself makes no GL call, so the values can be read without a context. The rows are
 * constant and shared, and the class holds no state of its own. An index is simply a row's
 * position, so reordering the table changes what existing indexes select.
 */
#include "scene/QvMaterial.h"

#include <QOpenGLContext>
#include <GL/gl.h>

namespace {

// ambient, diffuse, specular (r, g, b, a), shininess
const QvMaterial::Entry Materials[] = {
    { { 0.329412f, 0.223529f, 0.027451f, 1.0f }, { 0.780392f, 0.568627f, 0.113725f, 1.0f }, { 0.992157f, 0.941176f, 0.807843f, 1.0f }, 27.8974f }, // brass
    { { 0.2125f, 0.1275f, 0.054f, 1.0f }, { 0.714f, 0.4284f, 0.18144f, 1.0f }, { 0.393548f, 0.271906f, 0.166721f, 1.0f }, 25.6f }, // bronze
    { { 0.25f, 0.148f, 0.06475f, 1.0f }, { 0.4f, 0.2368f, 0.1036f, 1.0f }, { 0.774597f, 0.458561f, 0.200621f, 1.0f }, 76.8f }, // polished bronze
    { { 0.25f, 0.25f, 0.25f, 1.0f }, { 0.4f, 0.4f, 0.4f, 1.0f }, { 0.774597f, 0.774597f, 0.774597f, 1.0f }, 76.8f }, // chrome
    { { 0.19125f, 0.0735f, 0.0225f, 1.0f }, { 0.7038f, 0.27048f, 0.0828f, 1.0f }, { 0.256777f, 0.137622f, 0.086014f, 1.0f }, 12.8f }, // copper
    { { 0.2295f, 0.08825f, 0.0275f, 1.0f }, { 0.5508f, 0.2118f, 0.066f, 1.0f }, { 0.580594f, 0.223257f, 0.0695701f, 1.0f }, 51.2f }, // polished copper
    { { 0.24725f, 0.1995f, 0.0745f, 1.0f }, { 0.75164f, 0.60648f, 0.22648f, 1.0f }, { 0.628281f, 0.555802f, 0.366065f, 1.0f }, 51.2f }, // gold
    { { 0.24725f, 0.2245f, 0.0645f, 1.0f }, { 0.34615f, 0.3143f, 0.0903f, 1.0f }, { 0.797357f, 0.723991f, 0.208006f, 1.0f }, 83.2f }, // polished gold
    { { 0.105882f, 0.058824f, 0.113725f, 1.0f }, { 0.427451f, 0.470588f, 0.541176f, 1.0f }, { 0.333333f, 0.333333f, 0.521569f, 1.0f }, 9.84615f }, // pewter
    { { 0.19225f, 0.19225f, 0.19225f, 1.0f }, { 0.50754f, 0.50754f, 0.50754f, 1.0f }, { 0.508273f, 0.508273f, 0.508273f, 1.0f }, 51.2f }, // silver
    { { 0.23125f, 0.23125f, 0.23125f, 1.0f }, { 0.2775f, 0.2775f, 0.2775f, 1.0f }, { 0.773911f, 0.773911f, 0.773911f, 1.0f }, 89.6f }, // polished silver
    { { 0.0215f, 0.1745f, 0.0215f, 0.55f }, { 0.07568f, 0.61424f, 0.07568f, 0.55f }, { 0.633f, 0.727811f, 0.633f, 0.55f }, 76.8f }, // emerald
    { { 0.135f, 0.2225f, 0.1575f, 0.95f }, { 0.54f, 0.89f, 0.63f, 0.95f }, { 0.316228f, 0.316228f, 0.316228f, 0.95f }, 12.8f }, // jade
    { { 0.05375f, 0.05f, 0.06625f, 0.82f }, { 0.18275f, 0.17f, 0.22525f, 0.82f }, { 0.332741f, 0.328634f, 0.346435f, 0.82f }, 38.4f }, // obsidian
    { { 0.25f, 0.20725f, 0.20725f, 0.922f }, { 1.0f, 0.829f, 0.829f, 0.922f }, { 0.296648f, 0.296648f, 0.296648f, 0.922f }, 11.264f }, // pearl
    { { 0.1745f, 0.01175f, 0.01175f, 0.55f }, { 0.61424f, 0.04136f, 0.04136f, 0.55f }, { 0.727811f, 0.626959f, 0.626959f, 0.55f }, 76.8f }, // ruby
    { { 0.1f, 0.18725f, 0.1745f, 0.8f }, { 0.396f, 0.74151f, 0.69102f, 0.8f }, { 0.297254f, 0.30829f, 0.306678f, 0.8f }, 12.8f }, // turquoise
    { { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.01f, 0.01f, 0.01f, 1.0f }, { 0.5f, 0.5f, 0.5f, 1.0f }, 32.0f }, // black plastic
    { { 0.0f, 0.1f, 0.06f, 1.0f }, { 0.0f, 0.5098039f, 0.5098039f, 1.0f }, { 0.5f, 0.5f, 0.5f, 1.0f }, 32.0f }, // cyan plastic
    { { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.1f, 0.35f, 0.1f, 1.0f }, { 0.45f, 0.55f, 0.45f, 1.0f }, 32.0f }, // green plastic
    { { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.5f, 0.0f, 0.0f, 1.0f }, { 0.7f, 0.6f, 0.6f, 1.0f }, 32.0f }, // red plastic
    { { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.55f, 0.55f, 0.55f, 1.0f }, { 0.7f, 0.7f, 0.7f, 1.0f }, 32.0f }, // white plastic
    { { 0.0f, 0.0f, 0.0f, 1.0f }, { 0.5f, 0.5f, 0.0f, 1.0f }, { 0.6f, 0.6f, 0.5f, 1.0f }, 32.0f }, // yellow plastic
    { { 0.02f, 0.02f, 0.02f, 1.0f }, { 0.01f, 0.01f, 0.01f, 1.0f }, { 0.4f, 0.4f, 0.4f, 1.0f }, 10.0f }, // black rubber
    { { 0.0f, 0.05f, 0.05f, 1.0f }, { 0.4f, 0.5f, 0.5f, 1.0f }, { 0.04f, 0.7f, 0.7f, 1.0f }, 10.0f }, // cyan rubber
    { { 0.0f, 0.05f, 0.0f, 1.0f }, { 0.4f, 0.5f, 0.4f, 1.0f }, { 0.04f, 0.7f, 0.04f, 1.0f }, 10.0f }, // green rubber
    { { 0.05f, 0.0f, 0.0f, 1.0f }, { 0.5f, 0.4f, 0.4f, 1.0f }, { 0.7f, 0.04f, 0.04f, 1.0f }, 10.0f }, // red rubber
    { { 0.05f, 0.05f, 0.05f, 1.0f }, { 0.5f, 0.5f, 0.5f, 1.0f }, { 0.7f, 0.7f, 0.7f, 1.0f }, 10.0f }, // white rubber
    { { 0.05f, 0.05f, 0.0f, 1.0f }, { 0.5f, 0.5f, 0.4f, 1.0f }, { 0.7f, 0.7f, 0.04f, 1.0f }, 10.0f }, // yellow rubber
    { { 0.2f, 0.2f, 0.2f, 1.0f }, { 0.8f, 0.8f, 0.8f, 1.0f }, { 0.0f, 0.0f, 0.0f, 1.0f }, 0.0f }, // GL default
};

// The ruby row with red and blue exchanged. It stays outside the table so that no index within
// 0..29 selects it. In GL lighting the diffuse alpha becomes the colour's alpha, so the 0.55 shows
// as translucency only while blending is enabled.
const QvMaterial::Entry Fallback = // translucent deep blue
    { { 0.01175f, 0.01175f, 0.1745f, 0.55f }, { 0.04136f, 0.04136f, 0.61424f, 0.55f }, { 0.626959f, 0.626959f, 0.727811f, 0.55f }, 76.8f };

// An Entry is 13 floats, 52 bytes with 4-byte floats, so 1560 / 52 gives 30. Unsigned, to match
// the cast in entry().
constexpr unsigned MaterialCount = sizeof(Materials) / sizeof(Materials[0]);
// Adding or removing a row stops the build here, since the range in the header and fixed indexes
// such as PolishedSilver (row 10) rely on the layout. Two swapped rows are not caught.
static_assert(MaterialCount == 30, "the material table has 30 rows");

} // namespace

// The reference is to static data, so callers may keep it. Index 29 gives the last row and 30 the
// fallback; -1 becomes 4294967295 with a 32-bit int, which also falls back.
const QvMaterial::Entry &QvMaterial::entry(int index)
{
    // Compared unsigned, so negative indexes fall back as well.
    return unsigned(index) < MaterialCount ? Materials[index] : Fallback;
}

// The values are GL state and hold for whatever is drawn until they are set again. While
// GL_COLOR_MATERIAL is enabled for the front face, the colours it tracks follow the current colour
// instead of these.
void QvMaterial::apply(int index) const
{
    const Entry &e = entry(index);
    glMaterialfv(GL_FRONT, GL_AMBIENT, e.ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, e.diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, e.specular);
    // GL accepts only 0 to 128 here and otherwise reports an error and keeps the old value; the
    // rows range from 0 to 89.6.
    glMaterialf(GL_FRONT, GL_SHININESS, e.shininess);
}
