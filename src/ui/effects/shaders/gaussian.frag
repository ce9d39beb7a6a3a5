#version 440
// One pass of a separable Gaussian blur along `texelStep`: the centre texel
// and four filtered samples on each side, each standing for two texels (the
// taps come from the effects' gaussianTaps). Two passes, across then down,
// make the 2-D blur.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 texelStep;
    float centre;
    vec4 weights;
    vec4 offsets;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 sum = texture(source, qt_TexCoord0) * centre;
    for (int i = 0; i < 4; ++i) {
        vec2 d = offsets[i] * texelStep;
        sum += (texture(source, qt_TexCoord0 + d) + texture(source, qt_TexCoord0 - d)) * weights[i];
    }
    fragColor = sum * qt_Opacity;
}
