#!/usr/bin/env python3
"""Hand checks of the 7206 of docs/new-bearing.md, computed without the program.

    python3 docs/new-bearing/7206_checks.py

The ball loads and contact angles of the 7206 under 1500 N of thrust and 300 N of radial load
at 12 000 rpm, from the classical high-speed ball-bearing equilibrium (each ball between its
two groove curvature centres under its two Hertz contacts and its centrifugal force, outer
race control, no gyroscopic moment, no friction), solved by Newton's method; the epicyclic
cage speed; the central film of Hamrock and Dowson at the heaviest-loaded ball. Hertz
contacts by the approximations of Hamrock and Brewe. The inputs are those of
docs/new-bearing/7206.txt and the material and lubricant values the report's echo prints at
70 C; plain Python, no other package.
"""
import math

D, DM, Z = 9.525e-3, 46.0e-3, 13  # ball, pitch diameter (m), balls
FO, FI, ALPHA0 = 0.53, 0.52, math.radians(25.0)  # groove curvature factors, free contact angle
FA, FR, RPM = 1500.0, 300.0, 12000.0  # thrust (N), radial load (N), inner race speed (rpm)
E, NU, RHO = 1.9518e11, 0.27484, 7827.0  # AISI 52100 at 70 C (report echo), balls and races
ETA0, ALPHA_P = 2.09094e-2, 1.9e-8  # Mobil DTE at 70 C: viscosity (Pa s), pressure coefficient
EP = E / (1 - NU ** 2)  # E' = 2 / ((1 - nu^2)/E + (1 - nu^2)/E)
A = (FO + FI - 1) * D  # distance between the groove curvature centres
OMEGA_I = RPM * math.pi / 30
MASS = RHO * math.pi * D ** 3 / 6


def radii(alpha, inner):
    """Rx (rolling direction) and Ry of a contact at contact angle alpha."""
    c = math.cos(alpha)
    rx = 1 / (2 / D + (2 * c / (DM - D * c) if inner else -2 * c / (DM + D * c)))
    ry = 1 / (2 / D - 1 / ((FI if inner else FO) * D))
    return rx, ry


def hertz(alpha, inner):
    """Hamrock-Brewe: the load of a contact is K delta^1.5; returns K, k and Rx, Ry."""
    rx, ry = radii(alpha, inner)
    r = 1 / (1 / rx + 1 / ry)
    k = 1.0339 * (ry / rx) ** 0.636
    e2 = 1.0003 + 0.5968 * rx / ry
    f1 = 1.5277 + 0.6023 * math.log(ry / rx)
    return math.pi * k * EP * math.sqrt(2 * e2 * r / 9) / f1 ** 1.5, k, rx, ry


def orbit_ratio(ai, ao):
    """Orbital speed over the inner race speed under outer race control."""
    return (1 - D / DM * math.cos(ai)) / (1 + math.cos(ai - ao))


def ball(a1, a2, x):
    """Residuals of one ball: (x1, x2) its centre from the outer curvature centre, (a1, a2)
    the inner curvature centre from the outer one."""
    x1, x2 = x
    do = math.hypot(x1, x2)
    di = math.hypot(a1 - x1, a2 - x2)
    ao, ai = math.atan2(x1, x2), math.atan2(a1 - x1, a2 - x2)
    qo = hertz(ao, False)[0] * max(do - (FO - 0.5) * D, 0.0) ** 1.5
    qi = hertz(ai, True)[0] * max(di - (FI - 0.5) * D, 0.0) ** 1.5
    w = orbit_ratio(ai, ao) * OMEGA_I
    fc = MASS * DM / 2 * w ** 2
    return [qi * math.sin(ai) - qo * math.sin(ao), qi * math.cos(ai) - qo * math.cos(ao) + fc], \
        dict(qo=qo, qi=qi, ao=ao, ai=ai, fc=fc, w=w)


def newton(f, x, h=1e-10, tol=1e-9, n=100):
    for _ in range(n):
        r = f(x)
        if max(abs(v) for v in r) < tol:
            return x
        m = len(x)
        jac = [[0.0] * m for _ in range(m)]
        for j in range(m):
            xp = list(x)
            xp[j] += h
            rp = f(xp)
            for i in range(m):
                jac[i][j] = (rp[i] - r[i]) / h
        # Gaussian elimination for jac dx = -r
        aug = [jac[i] + [-r[i]] for i in range(m)]
        for c in range(m):
            p = max(range(c, m), key=lambda i: abs(aug[i][c]))
            aug[c], aug[p] = aug[p], aug[c]
            for i in range(c + 1, m):
                t = aug[i][c] / aug[c][c]
                aug[i] = [u - t * v for u, v in zip(aug[i], aug[c])]
        dx = [0.0] * m
        for i in reversed(range(m)):
            dx[i] = (aug[i][m] - sum(aug[i][j] * dx[j] for j in range(i + 1, m))) / aug[i][i]
        x = [u + v for u, v in zip(x, dx)]
    raise RuntimeError("no convergence")


def solve():
    psis = [2 * math.pi * j / Z for j in range(Z)]
    guess = {}

    def balls(da, dr):
        out = []
        for j, psi in enumerate(psis):
            a1, a2 = A * math.sin(ALPHA0) + da, A * math.cos(ALPHA0) + dr * math.cos(psi)
            x0 = guess.get(j, [(FO - 0.5) * D * math.sin(ALPHA0), (FO - 0.5) * D * math.cos(ALPHA0)])
            x = newton(lambda x: ball(a1, a2, x)[0], x0, tol=1e-6)
            guess[j] = x
            out.append(ball(a1, a2, x)[1])
        return out

    def race(d):
        b = balls(*d)
        return [sum(s["qi"] * math.sin(s["ai"]) for s in b) - FA,
                sum(s["qi"] * math.cos(s["ai"]) * math.cos(p) for s, p in zip(b, psis)) - FR]

    d = newton(race, [2e-5, 5e-6], h=1e-11, tol=1e-6)
    return balls(*d), d


def film(q, alpha, inner, u):
    """Hamrock-Dowson central film thickness."""
    _, k, rx, ry = hertz(alpha, inner)
    uu, g, w = ETA0 * u / (EP * rx), ALPHA_P * EP, q / (EP * rx ** 2)
    return 2.69 * uu ** 0.67 * g ** 0.53 * w ** -0.067 * (1 - 0.61 * math.exp(-0.73 * k)) * rx


def main():
    b, (da, dr) = solve()
    print(f"inner race displacement: axial {da * 1e6:.2f} um, radial {dr * 1e6:.2f} um")
    for j in (0, Z // 2):
        s = b[j]
        print(f"ball at {360 * j / Z:5.1f} deg: contact angles outer {math.degrees(s['ao']):.2f}, "
              f"inner {math.degrees(s['ai']):.2f} deg; loads outer {s['qo']:.1f}, inner "
              f"{s['qi']:.1f} N; centrifugal force {s['fc']:.2f} N")
    s = b[0]
    ratio = s["w"] / OMEGA_I
    print(f"cage speed over the inner race speed (outer race control, heaviest ball): {ratio:.4f}; "
          f"(1 - D cos a / dm)/2 at the mean angle: "
          f"{(1 - D / DM * math.cos((s['ai'] + s['ao']) / 2)) / 2:.4f}")
    ui = (OMEGA_I - s["w"]) * (DM - D * math.cos(s["ai"])) / 2
    uo = s["w"] * (DM + D * math.cos(s["ao"])) / 2
    print(f"entrainment speed inner {ui:.2f}, outer {uo:.2f} m/s")
    print(f"central film (Hamrock-Dowson), heaviest ball: inner {film(s['qi'], s['ai'], True, ui) * 1e6:.3f}, "
          f"outer {film(s['qo'], s['ao'], False, uo) * 1e6:.3f} um")


if __name__ == "__main__":
    main()
