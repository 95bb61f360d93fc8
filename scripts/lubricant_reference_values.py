#!/usr/bin/env python3
"""Reference viscosity and pressure-viscosity coefficient of every lubricant code at zero
pressure, SI units, evaluated directly from the published constants of each lubricant.
Its output is the expected table of tests/lubrication/lubricant_test.cpp."""
import math

ABST = 273.1499938964844  # 273.15 K as a single-precision constant


def exponential(refvis, reftv, v4, v5=0.0):
    def f(t):
        x = 1.0 / t - 1.0 / reftv
        return refvis * math.exp(v4 * x + v5 * x * x)
    return f


def mil7808(t):
    w = math.exp(22.216 - 3.7048 * math.log(t))
    return 9.997e-4 * (math.exp(w) - 0.87), 1.0742e-6 / (t - 215.56) + 7.5808e-10


def expquad(g, h):
    def f(t):
        x = 1.0 / t - 1.0 / 311.11111111
        mu = 0.0276 * math.exp(g * x * x + h * x)
        return mu, math.exp(1.15607 * math.log(mu) - 17.496) / mu
    return f


def santotrac(a, b, d, e, ff):
    def f(t):
        mu = 0.001 * (10.0 ** (10.0 ** (a - b * math.log10(t))) - 0.8) * (d + e * (422.2222 - t))
        return mu, ff * math.exp(-0.0083178 * (t - 277.78))
    return f


def yasutomi_bair(a1, a2, b1, b2, c1, c2, dg):
    def f(t):
        tg = ABST - dg
        d = t - tg
        mu = 1e12 * math.exp(-2.303 * c1 * d / (c2 + d))
        dprime = d * b1 * b2 - a1 * a2
        return mu, -2.303 * c1 * c2 * dprime / (c2 + d) ** 2
    return f


def hybrid(muinf, cf, tinf, a0, a1, a2, b0, b1, c0, c1):
    def f(t):
        a = a0 - a1 / t + a2 / (t * t)
        c = c1 / t + c0
        return muinf * math.exp(tinf * cf / (t - tinf)), a + cf / c
    return f


def shellt9(t):
    k0 = 9.234e9 * math.exp(-0.00609 * t)
    r = 1.0 + 7.734e-4 * (t - 298.15)
    phi = (t / 298.15) * r ** 5.0348 - 0.26844
    mu = 1.489e-4 * math.exp(3.46233912 / phi)
    alpha = 3.46233912 * 5.0348 * r ** 5.0348 * (t / 298.15) / (k0 * phi * phi)
    return mu, alpha


def const_alpha(fmu, alpha):
    return lambda t: (fmu(t), alpha)


yb_mil = yasutomi_bair(5423.058449, 1.021915e-11, 1.290208578e-8, -0.388203465, 15.84407875,
                       18.73143717, 85.6142427)
laws = {
    1: const_alpha(exponential(0.07166, 311.11111111, 4104.3), 1.9e-8),
    2: const_alpha(exponential(0.032742, 350.0, 3613.6), 1.682e-8),
    3: mil7808,
    4: expquad(776570.0, 3609.6),
    5: expquad(739040.0, 3710.8),
    6: santotrac(10.305, 4.1044, 0.817, 6.66e-4, 2.9008e-8),
    7: santotrac(9.5363, 3.7452, 0.82, 6.21e-4, 3.916e-8),
    8: const_alpha(exponential(0.030391, 300.0, 672.95, -2264200.0), 1.2925e-8),
    # User lubricant of the test: 0.05 Pa s at 313.15 K, 2e-8 1/Pa, 4000 K.
    9: const_alpha(exponential(0.05, 313.15, 4000.0), 2e-8),
    10: yb_mil, 11: yb_mil, 12: yb_mil,
    13: yasutomi_bair(281.4, 2.28e-10, 8.75e-9, -0.349, 15.86, 37.25, 74.42),
    14: hybrid(1.52521276e-4, 7.85459091971365, 166.2541554, 8.998575332e-9, 1.728069143e-7,
               1.033328563e-3, -3.340194157, 2398.297476, 1.017689851e10, -2.461989014e12),
    15: yasutomi_bair(123.71, 8.8391e-10, 1.0548e-8, -0.2282, 15.84, 55.47, 93.21),
    16: hybrid(1.26910043e-4, 16.680441255667, 123.5420263, 1.425960994e-8, 1.525678857e-7,
               3.017298333e-4, -3.573976554, 2116.664288, 1.486052242e10, -3.645745616e12),
    17: yasutomi_bair(135.4502529, 7.5951835e-10, 9.347940978e-9, -0.272774276, 15.02180182,
                      43.4712281, 86.57314507),
    18: shellt9,
    19: hybrid(4.72e-5, 5.83, 176.4, 8.137e-9, 3.189e-7, 1.0207e-3, -13.111, 6856.0, 7.908e9,
               -2.022e12),
    20: yasutomi_bair(528.4952101, 3.32157789e-10, 3.186759685e-8, -0.306112915, 16.07439334,
                      25.64476906, 96.26408626),
}

for code in range(1, 21):
    for t in (313.15, 373.15):
        mu, alpha = laws[code](t)
        print(f"    {{{code:2d}, {t:.2f}, {mu:.15e}, {alpha:.15e}}},")
