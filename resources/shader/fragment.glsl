// Floor fragment shader: light 0 with the front material, a cube-map
// reflection, and optionally a slowly drifting volumetric plasma found by
// marching a ray through two layers of 3-D value noise. GLSL 1.10.

uniform samplerCube uCubeMap;
uniform bool uPlasma;
uniform float uTime; // milliseconds

varying vec3 v;
varying vec3 N;

float Hash3d(vec3 q)
{
    float f = q.x + q.y * 37.0 + q.z * 521.0;
    return fract(cos(f * 3.333) * 100003.9);
}

float mixP(float a, float b, float w)
{
    return mix(a, b, w * w * (3.0 - 2.0 * w));
}

float noise(vec3 p)
{
    vec3 f = fract(p);
    vec3 i = floor(p);
    float c000 = Hash3d(i);
    float c100 = Hash3d(i + vec3(1.0, 0.0, 0.0));
    float c010 = Hash3d(i + vec3(0.0, 1.0, 0.0));
    float c110 = Hash3d(i + vec3(1.0, 1.0, 0.0));
    float c001 = Hash3d(i + vec3(0.0, 0.0, 1.0));
    float c101 = Hash3d(i + vec3(1.0, 0.0, 1.0));
    float c011 = Hash3d(i + vec3(0.0, 1.0, 1.0));
    float c111 = Hash3d(i + vec3(1.0, 1.0, 1.0));
    float z0 = mixP(mixP(c000, c100, f.x), mixP(c010, c110, f.x), f.y);
    float z1 = mixP(mixP(c001, c101, f.x), mixP(c011, c111, f.x), f.y);
    return mixP(z0, z1, f.z);
}

// Large where both noise layers are near one half: thin bright filaments.
float Density(vec3 p)
{
    float g1 = noise(p * 0.06125) - 0.5;
    float g2 = noise(p * 0.06125 + 1234.567) - 0.5;
    return (0.1 / abs(g1 * g1 * g2) + 0.5) * 0.0001;
}

vec4 mainImage(vec2 uv)
{
    // A camera circling the origin very slowly: one orbit in about 105
    // minutes, its elevation swinging between 0 and 0.4 rad.
    float mx = 1.0e-6 * uTime;
    float my = sin(3.0e-6 * uTime) * 0.2 + 0.2;
    vec3 O = vec3(cos(my) * cos(mx), sin(my), cos(my) * sin(mx)) * 200.2;
    vec3 F = normalize(-O);
    vec3 S = normalize(cross(vec3(0.0, 1.0, 0.0), F));
    vec3 U = cross(F, S);
    vec3 W = O + F + uv.x * S + uv.y * U;
    vec3 D = normalize(W - O);

    float s = 0.0;
    float density = 0.0;
    for (int i = 0; i < 37; i++) {
        if (s > 70.0)
            break;
        float d = Density(O + D * s);
        float inc = 1.9 + d * 0.05;
        density += d * inc;
        s += inc;
    }

    vec3 c = vec3(0.01, 0.1, 1.0) * density * 0.2;
    return vec4(sqrt(clamp(c, 0.0, 1.0)), 1.0); // square root as a gamma step
}

void main()
{
    vec3 L = normalize(gl_LightSource[0].position.xyz - v);
    vec3 E = normalize(-v);
    // The reflected light direction serves both the highlight and the
    // environment lookup.
    vec3 R = normalize(-reflect(L, N));

    vec4 Iamb = gl_FrontMaterial.ambient;
    vec4 Idiff = clamp(gl_FrontMaterial.diffuse * max(dot(N, L), 0.0), 0.0, 1.0);
    vec4 Ispec = clamp(gl_FrontMaterial.specular
                       * pow(max(dot(R, E), 0.0), 0.3 * gl_FrontMaterial.shininess), 0.0, 1.0);
    vec4 env = textureCube(uCubeMap, R);

    vec4 color = env * (Iamb + Idiff + Ispec);
    if (uPlasma)
        color = mainImage(0.2 * v.xz) * color;
    gl_FragColor = color;
}
