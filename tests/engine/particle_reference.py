#!/usr/bin/env python3
"""Reference values for the emitter's same-seed table (particle_motion_test.cpp).

Follows the emitter's formulas on its own, in single precision (each operation is
done in double and rounded to float, which is exact for + - * /), from generator
state 1:
  creation, per particle: x := f * extentX, z := f * extentZ (x drawn first);
  each update, per particle: position += velocity * speed; when life < 0:
    life := f * lifeRange; position := spawn * world (a point);
    velocity := (f * spread, 1, f * spread) * world (a direction, x drawn first);
  then life -= 1;
with f = (rand - 16384) * 2^-14 and rand the 214013 / 2531011 generator.
"""
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


state = 1


def rand():
    global state
    state = (state * 214013 + 2531011) & 0xFFFFFFFF
    return (state >> 16) & 0x7FFF


def fraction():
    return f32((rand() - 16384) * 0.00006103515625)


def mul(a, b):
    return f32(a * b)


def add(a, b):
    return f32(a + b)


# The fixture: vertices (-4, 1.5, -2), (4, 1.5, 2), (1, 1.5, -3); 4 particles,
# spread 0.5, life range 100, speed 0.5; world rows (0 2 0 0) (-2 0 0 0) (0 0 2 0)
# (10 20 30 1).
extent_x, extent_z, height = 4.0, 2.0, 1.5
count, spread, life_range, speed = 4, 0.5, 100.0, 0.5
world = [[0.0, 2.0, 0.0, 0.0], [-2.0, 0.0, 0.0, 0.0], [0.0, 0.0, 2.0, 0.0], [10.0, 20.0, 30.0, 1.0]]


def transform(v, point):
    out = []
    for c in range(3):
        s = add(add(mul(v[0], world[0][c]), mul(v[1], world[1][c])), mul(v[2], world[2][c]))
        out.append(add(s, world[3][c]) if point else s)
    if point:
        w = add(add(add(mul(v[0], world[0][3]), mul(v[1], world[1][3])), mul(v[2], world[2][3])), world[3][3])
        out = [f32(x / w) for x in out]
    return out


spawn, lives, velocity, position = [], [], [], []
for _ in range(count):
    x = mul(fraction(), extent_x)
    z = mul(fraction(), extent_z)
    spawn.append([x, height, z])
    position.append([x, height, z])
    lives.append(-1.0)
    velocity.append([0.0, 0.0, 0.0])


def update():
    for i in range(count):
        position[i] = [add(position[i][c], mul(velocity[i][c], speed)) for c in range(3)]
        if not lives[i] >= 0.0:
            lives[i] = mul(fraction(), life_range)
            position[i] = transform(spawn[i], True)
            dx = mul(fraction(), spread)
            dz = mul(fraction(), spread)
            velocity[i] = transform([dx, 1.0, dz], False)
        lives[i] = add(lives[i], -1.0)


print("spawn points:")
for p in spawn:
    print("  {%.9g, %.9g, %.9g}," % tuple(p))
for n in (1, 2):
    update()
    print("after update %d (position, life):" % n)
    for p, life in zip(position, lives):
        print("  {{%.9g, %.9g, %.9g}, %.9g}," % (p[0], p[1], p[2], life))
print("generator state:", state)
