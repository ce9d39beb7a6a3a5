#version 440
// The layer of a rounded clip: the content kept inside a rectangle of `size`
// with corners of `radius` (only the top two when `bottomCorners` is 0),
// antialiased over one pixel at the rim.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float radius;
    float bottomCorners;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 p = qt_TexCoord0 * size;
    vec2 centre = size * 0.5;
    // Signed distance to the rounded rectangle (negative inside).
    vec2 q = abs(p - centre) - (centre - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    if (bottomCorners < 0.5 && p.y > centre.y)
        d = max(abs(p.x - centre.x) - centre.x, p.y - size.y);
    fragColor = texture(source, qt_TexCoord0) * clamp(0.5 - d, 0.0, 1.0) * qt_Opacity;
}
