// Floor vertex shader: passes the eye-space position and normal on for
// per-fragment lighting. Fixed-function inputs, GLSL 1.10.

varying vec3 v; // eye-space position
varying vec3 N; // eye-space unit normal

void main()
{
    v = vec3(gl_ModelViewMatrix * gl_Vertex);
    N = normalize(gl_NormalMatrix * gl_Normal);
    gl_Position = ftransform();
}
