"""Recipes for the weather: a soft blue rain streak and a round snowflake, and how they fall.

Rain stands at (100, half the screen) over the lake map: drops appear over the whole board and
fall steeply to the lower left. Snow stands at (0, half the screen): flakes drift down slowly
across the whole width, turning as they go.
"""
import math


def rain_pixel(x, y):
    # 6 x 40 pixels: a thin streak, brightest at its lower end.
    w, h = 6, 40
    cx = (w - 1) / 2
    edge = max(0.0, 1.0 - abs(x - cx) / (w / 2))
    along = y / (h - 1)
    a = int(255 * edge * (0.15 + 0.85 * along))
    return (200, 225, 255, a)


def snow_pixel(x, y):
    # 24 x 24 pixels: a round flake with a soft rim.
    r = math.hypot(x - 11.5, y - 11.5) / 12.0
    a = 0 if r >= 1 else int(255 * min(1.0, (1 - r) * 2.2))
    return (255, 255, 255, a)


def colors(prefix, rgba):
    return {prefix + part: float(v) for part, v in zip(("Red", "Green", "Blue", "Alpha"), rgba)}


RAIN = {
    "plist": "rain_iphone.plist",
    "texture": "particle_rain.png",
    "width": 6,
    "height": 40,
    "pixel": rain_pixel,
    "entries": {
        "maxParticles": 160,
        "duration": -1.0,
        "emissionRate": 120.0,
        "particleLifespan": 1.1,
        "particleLifespanVariance": 0.3,
        "speed": 620.0,
        "speedVariance": 80.0,
        "angle": 255.0,
        "angleVariance": 3.0,
        "gravityx": -40.0,
        "gravityy": -300.0,
        "startParticleSize": 20.0,
        "startParticleSizeVariance": 6.0,
        "finishParticleSize": 18.0,
        "finishParticleSizeVariance": 4.0,
        "rotationStart": 15.0,
        "rotationEnd": 15.0,
        "sourcePositionVariancex": 300.0,
        "sourcePositionVariancey": 440.0,
        "textureFileName": "particle_rain.png",
        "blendAdditive": False,
        **colors("startColor", (0.8, 0.9, 1.0, 0.55)),
        **colors("startColorVariance", (0.0, 0.0, 0.0, 0.15)),
        **colors("finishColor", (0.8, 0.9, 1.0, 0.35)),
        **colors("finishColorVariance", (0.0, 0.0, 0.0, 0.0)),
    },
}

SNOW = {
    "plist": "snow_iphone.plist",
    "texture": "particle_snow.png",
    "width": 24,
    "height": 24,
    "pixel": snow_pixel,
    "entries": {
        "maxParticles": 120,
        "duration": -1.0,
        "emissionRate": 14.0,
        "particleLifespan": 9.0,
        "particleLifespanVariance": 2.0,
        "speed": 45.0,
        "speedVariance": 15.0,
        "angle": 270.0,
        "angleVariance": 18.0,
        "gravityx": 4.0,
        "gravityy": -3.0,
        "startParticleSize": 9.0,
        "startParticleSizeVariance": 5.0,
        "finishParticleSize": 7.0,
        "finishParticleSizeVariance": 3.0,
        "rotationStart": 0.0,
        "rotationStartVariance": 180.0,
        "rotationEnd": 0.0,
        "rotationEndVariance": 360.0,
        "sourcePositionVariancex": 480.0,
        "sourcePositionVariancey": 440.0,
        "textureFileName": "particle_snow.png",
        "blendAdditive": False,
        **colors("startColor", (1.0, 1.0, 1.0, 0.9)),
        **colors("startColorVariance", (0.0, 0.0, 0.0, 0.1)),
        **colors("finishColor", (1.0, 1.0, 1.0, 0.0)),
        **colors("finishColorVariance", (0.0, 0.0, 0.0, 0.0)),
    },
}

SYSTEMS = [RAIN, SNOW]
