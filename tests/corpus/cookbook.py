"""The cookbook's plans: rigs the format expresses with a trick the README shows. Each is
(name, plan, the VFO frequencies the rig needs, in the plan's unit and file order)."""

IF_MINUS_SIGNAL = """clock=125000 kHz, reference clock of the synthesizer
offset=9000 kHz, intermediate frequency
; a 9 MHz rig with one VFO from 5.0 to 5.5 MHz for both bands
+ 80 m: VFO = 9000 - signal, so the frequencies are written negative
80m low=-3500
80m mid=-3650
80m high=-3800
- 20 m: VFO = signal - 9000
20m low=14000
20m mid=14175
20m high=14350
"""

DIVIDED_BY_4 = """clock=31250 kHz: the 125 MHz clock divided by 4, as the detector divides
offset=0 kHz, direct conversion
; the frequencies are those at the detector, the synthesizer makes 4 times them
40m low=7000
40m mid=7100
40m high=7200
20m low=14000
20m mid=14175
20m high=14350
"""

DIVIDED_BY_2 = """clock=62500 kHz: the 125 MHz clock divided by 2, as the quadrature divider divides
offset=0 kHz
30m low=10100
30m mid=10125
30m high=10150
"""

MULTIPLIED_BY_3 = """clock=375000 kHz: the 125 MHz clock times 3, as the output is tripled
offset=10700 kHz, intermediate frequency
- the mixer's oscillator runs below the signal: 133.3 to 137.3 MHz
2m low=144000
2m mid=146000
2m high=148000
"""

MULTIPLIED_REFERENCE = """clock=180000 kHz (a 30 MHz oscillator times 6)
offset=9000 kHz
+
160m low=1810
160m mid=1905
160m high=2000
-
15m low=21000
15m mid=21225
15m high=21450
"""

TRANSVERTER = """clock=125000 kHz
offset=9000 kHz
+
80m low=3500
80m mid=3650
80m high=3800
- 10 m, and 2 m through a transverter from 28 MHz: 144 MHz is 28 MHz to the rig
10m low=28000
10m mid=28850
10m high=29700
2 m low=28000
2 m mid=29000
2 m high=30000
"""

RECIPES = [
    ("VFO = IF - signal", IF_MINUS_SIGNAL,
     ["5500", "5350", "5200", "5000", "5175", "5350"]),
    ("divided by 4", DIVIDED_BY_4, ["7000", "7100", "7200", "14000", "14175", "14350"]),
    ("divided by 2", DIVIDED_BY_2, ["10100", "10125", "10150"]),
    ("multiplied by 3", MULTIPLIED_BY_3, ["133300", "135300", "137300"]),
    ("multiplied reference", MULTIPLIED_REFERENCE,
     ["10810", "10905", "11000", "12000", "12225", "12450"]),
    ("transverter band", TRANSVERTER,
     ["12500", "12650", "12800", "19000", "19850", "20700", "19000", "20000", "21000"]),
]
