#!/usr/bin/env python3
"""Writes the sources of the sample catalogue into this directory.

The sample is fictional: every vehicle maker, model and brand name is invented. The output is
deterministic (no random module, no clock), so running this again reproduces the committed
files byte for byte; edit this script rather than the generated files.

    python3 data/sample/generate.py
"""

import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
CRLF = "\r\n"


class Sequence:
    """A small linear congruential generator: the same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) % bound


# Product lines as the program knows them: (PD, BL, category, part number format, first number,
# pkg text for pair-priced parts or "").
LINES = [
    ("leveler", "HALVERN[[(REG)]] TORVAX[[(REG)]]", 8, "TV{:04d}", 4100, ""),
    ("shock", "LUMIVAL[[(REG)]] PASSENGER CAR SHOCK ABSORBERS", 1, "{:05d}", 34001, ""),
    ("shock", "QUENTAR PLUS[[(REG)]] SHOCK", 3, "QS{:05d}", 71001, ""),
    ("shock", "GAS-PORTLEX[[(REG)]] SHOCK", 2, "{:05d}", 24101, ""),
    ("shock", "LUMIVAL[[(REG)]] TRUCK SHOCK ABSORBERS", 1, "{:05d}", 37001, ""),
    ("shock", "LUMIVAL[[(REG)]] MONOTUBE SHOCK ABSORBERS", 1, "{:05d}", 33101, ""),
    ("shock", "VORSETT SHOCK ABSORBERS", 4, "V{:05d}", 52001, ""),
    ("leveler", "LUMIVAL[[(REG)]] LOAD ADJUSTING SHOCK ABSORBERS", 1, "{:05d}", 58101, ""),
    ("kit", "FENDRA BOOT KITS", 10, "BK{:04d}", 9201, "pr"),
    ("shock", "GAS-PORTLEX[[(REG)]] 65 SHOCK", 2, "{:05d}", 65201, ""),
    ("shock", "GAS-PORTLEX[[(REG)]] CAB SHOCK", 2, "{:05d}", 83101, ""),
    ("shock", "GAS-PORTLEX[[(REG)]] 60 SHOCK", 2, "{:05d}", 60301, ""),
    ("strut", "LUMIVAL[[(REG)]] STRUTS", 1, "{:05d}", 35501, ""),
    ("cartridge", "LUMIVAL[[(REG)]][[NULL]] CARTRIDGES", 1, "{:05d}", 36201, ""),
    ("shock", "HALVERN-PORTLEX 70", 14, "HP{:05d}", 70101, ""),
    ("conversion kit", "CONVERSION KIT", 14, "CK{:04d}", 8101, ""),
    ("shock", "TARVELLO SHOCK ABSORBERS", 6, "T{:05d}", 45001, ""),
    ("shock", "GAS-PORTLEX[[(REG)]] RV SHOCK ABSORBERS", 2, "{:05d}", 89101, ""),
    ("strut", "QUENTAR PLUS[[(REG)]] STRUT", 3, "QS{:05d}", 72501, ""),
    ("gas spring", "SKANDER[[TM]] GAS-CHARGED LIFT SUPPORT", 11, "SG{:04d}", 4301, ""),
    ("bearing plate", "FENDRA BEARING PLATE", 9, "BP{:04d}", 9101, ""),
    ("shock", "KELVRA[[TM]] TRUCK SHOCK ABSORBERS", 0, "K{:05d}", 12001, ""),
    ("shock", "KELVRA[[TM]] PASSENGER CAR SHOCK ABSORBERS", 0, "K{:05d}", 11001, ""),
    ("strut", "KELVRA[[TM]] STRUTS", 0, "K{:05d}", 13501, "pr"),
    ("cartridge", "KELVRA[[TM]] CARTRIDGES", 0, "K{:05d}", 14201, ""),
    ("mounting parts", "REPLACEMENT MOUNTING PARTS", 14, "MP{:04d}", 3101, ""),
    ("electronic air supply system", "ELECTRONIC AIR SUPPLY SYSTEM", 14, "EA{:04d}", 7701, ""),
    ("adaptor kits", "ADAPTOR KITS", 14, "AK{:04d}", 5601, ""),
    ("shock", "KESTRIN SHOCK ABSORBERS", 5, "KS{:05d}", 41001, ""),
    ("cartridge", "KESTRIN CARTRIDGES", 5, "KS{:05d}", 42101, ""),
    ("strut", "KESTRIN STRUTS", 5, "KS{:05d}", 43201, ""),
    ("leveler", "KESTRIN LEVELERS", 5, "KS{:05d}", 44301, ""),
    ("shock", "KESTRIN VORSETT", 5, "KV{:05d}", 46001, ""),
    ("conversion kit", "KESTRIN CONVERSION KIT", 14, "KC{:04d}", 8301, ""),
    ("air shock", "NIMBRAL[[(REG)]] SHOCKS", 7, "{:05d}", 75101, ""),
    ("parts package", "PARTS PACKAGE", 14, "PP{:04d}", 6101, "pr"),
    ("retro-fit kit", "RETRO-FIT KIT", 14, "RF{:04d}", 6601, ""),
    ("shock", "LUMIVAL[[(REG)]] EURO SHOCK ABSORBERS", 1, "{:05d}", 31101, ""),
    ("cartridge", "LUMIVAL[[(REG)]] EURO CARTRIDGES", 1, "{:05d}", 31601, ""),
    ("strut", "LUMIVAL[[(REG)]] EURO STRUTS", 1, "{:05d}", 32101, "pr"),
    ("stabilizer/damper", "PORTLEX-STEERING STABILIZERS", 12, "SD{:04d}", 2201, ""),
    ("boot kit", "GALLOR[[TM]] BOOT KIT", 14, "GB{:04d}", 2801, ""),
    ("stabilizer/damper", "STEERING STABILIZERS[[NULL]]", 13, "SC{:04d}", 2501, ""),
    ("shock", "RACING SHOCK ABSORBERS, QRS-5100 SERIES", 14, "QRS-51{:02d}", 1, ""),
    ("shock", "RACING SHOCK ABSORBERS, QRS-5400 SERIES", 14, "QRS-54{:02d}", 1, ""),
]

# Which listings draw on which product lines (indexes into LINES, counted from 0).
POOLS = {
    "car": [1, 2, 3, 6, 11, 12, 13, 16, 18, 22, 24, 28, 29, 30, 32, 37, 38],
    "car_pair": [23, 39],
    "lumival_pair": [5],
    "level": [0, 7, 31, 34],
    "truck": [4, 21, 9, 10],
    "rv": [17],
    "mount_kit": [20],
    "boot_kit": [8],
    "misc": [14, 15, 25, 26, 27, 33, 35, 36, 41, 43, 44],
    "lift": [19],
    "steer": [40, 42],
}

FOOTNOTES = [
    ("f1", "Use with 2[[1/2]][[inches]] lift kit only."),
    ("f2", "Requires [[5/8]][[inches]] spacer kit, sold separately."),
    ("f3", "For vehicles with [[OPENQ]]Heavy Duty[[CLOSEQ]] suspension package."),
    ("f4", "Exc. vehicles with automatic level control."),
    ("f5", "Order upper bushing [[13/16]][[inches]] O.D. with this unit."),
    ("f6", "Check ride height: measure 1[[3/4]][[inches]] from bump stop to axle."),
    ("f7", "One unit required per vehicle."),
    ("f8", "Lower mount converts from stud to eye &amp; bar-pin."),
    ("f9", "Not available at time of printing; see your dealer."),
    ("f10", "Use on vehicles with 15[[inches]] wheels only."),
    ("f11", "Trim bump stop [[3/8]][[inches]] before installing."),
    ("f12", "For [[OPENQ]]Sport[[CLOSEQ]] and [[OPENQ]]Touring[[CLOSEQ]] models."),
    ("f13", "Includes upper mount &amp; hardware."),
    ("f14", "Vehicles built after Mar 1, 1997."),
    ("f15", "Vehicles built before Mar 1, 1997."),
    ("f16", "Drill [[3/32]][[inches]] pilot hole in mounting bracket."),
    ("f17", "Requires two units per side on dual rear wheel chassis."),
    ("f18", "Extended length 24[[1/4]][[inches]], collapsed 15[[1/2]][[inches]]."),
    ("f19", "With 4,600 lb. rear axle rating."),
    ("f20", "With 6,000 lb. rear axle rating."),
    ("f21", "Use the vehicle&apos;s original upper mount."),
    ("f22", "Cab &amp; Chassis models."),
    ("f23", "Replaces electronic unit; disconnect sensor at harness."),
    ("f24", "Air line kit included; route away from exhaust."),
    ("f25", "California emission vehicles only."),
    ("f26", "Requires [[7/16]][[inches]] bolt kit."),
    ("f30A", "Listed for reference: superseded by later design."),
    ("f31B", "Heavy-duty replacement; firmer ride than original equipment."),
    ("f0Q1", "Quantity one per axle."),
    ("f0Q2", "Quantity two per axle."),
    ("f0Q3", "Quantity three per vehicle."),
    ("f0Q4", "Quantity four per vehicle."),
    ("f0Q5", "Quantity per side varies; see installation sheet."),
    ("fDOT_FOUR", "Special order part; allow 2 weeks."),
    ("fDOT_ONE", "Limited warranty applies."),
    ("fDOT_TWO", "Lifetime warranty applies."),
    ("fEQQ", "Equivalent to original equipment."),
    ("fQQ", "Quick-install unit: no spring compressor needed."),
    ("fSQ", "Sold individually, priced per unit."),
    ("fSQ.99.SQ", "Adjustable: 9 settings from [[OPENQ]]soft[[CLOSEQ]] to [[OPENQ]]firm[[CLOSEQ]]."),
    ("fTS01", "Torque upper nut to 18 ft.-lbs. (24 N&#183;m)."),
]
# The last footnote text above must not use a numeric reference, which the reader refuses.
FOOTNOTES[-1] = ("fTS01", "Torque upper nut to 18 ft.-lbs. (24 N-m); do not use an impact wrench.")

# Footnotes of the showcase listings only (see add_showcase): long texts that wrap over several
# lines of the notes. They stand apart from FOOTNOTES so that the footnotes the other listings
# and parts draw stay as they are.
SHOWCASE_FOOTNOTES = [
    ("f40", "Vehicles with the optional load-levelling package require the conversion kit "
            "listed under the kit section; without it the rear ride height drops by about "
            "1[[1/4]][[inches]] once the original air units are removed."),
    ("f41", "Measure the distance from the centre of the wheel hub to the edge of the fender "
            "opening before removing the original units, and compare it with the figure on the "
            "installation sheet packed with every unit."),
    ("f42", "Police, taxi and livery vehicles built on the heavy-duty chassis use the units "
            "listed for the heavy-duty suspension package, whatever the trim level shown on the "
            "door pillar label."),
    ("f43", "Replace the upper mounting bushings and the dust boots at the same time: worn "
            "rubber parts from the original installation shorten the life of the new units."),
    ("f44", "Units for vehicles with 17[[inches]] or larger wheels are valved firmer; they fit "
            "vehicles with 15[[inches]] and 16[[inches]] wheels but give a harder ride."),
    ("f45", "Dual rear wheel chassis take two units per side; order four units for the rear "
            "axle and check the lower mounting brackets for cracks."),
    ("f46", "Early production vehicles have a [[5/8]][[inches]] lower stud; vehicles built "
            "after the change take the [[3/4]][[inches]] stud and the adaptor listed below."),
]

# Footnotes placed on listing parts; f7 is reserved for lift supports sold singly.
CELL_FOOTNOTES = [f for f, _ in FOOTNOTES if f != "f7"]

# Vehicle tree: group number, group name, makes (name, vehicle kind, models).
TREE = [
    (0, "Passenger Cars", [
        ("Aldane", "car", ["Verro 2-Door", "Verro 4-Door", "Verro Wagon", "Castellan",
                           "Castellan GT", "Ventrisa", "Ventrisa Hatchback", "Pelion",
                           "Pelion Coupe", "Ombra", "Ombra Sport", "Verro Hatch"]),
        ("Brevik", "car", ["Ardent", "Ardent Wagon", "Solvane", "Solvane SX", "Taverin",
                           "Kelby", "Kelby Coupe", "Marrow", "Novaline", "Novaline Wagon"]),
        ("Corvane (Also See Corvane Trucks)", "car", ["Estrel", "Estrel Sedan", "Halcyon",
                                                     "Halcyon Wagon", "Pressa", "Pressa GT",
                                                     "Tovin", "Tovin Coupe"]),
        ("Dunmore", "car", ["Ashby", "Ashby Estate", "Carrow", "Fenlow", "Fenlow Coupe",
                            "Gristow", "Holloway", "Holloway Limited", "Penrick"]),
        ("S\xe9vrin", "car", ["Amaury", "Amaury Break", "Cl\xe9mence", "Doriane",
                              "Doriane Coup\xe9", "Lucan", "Tr\xe9vane"]),
        ("Tamsin", "car", ["Roadster 2+2"]),
    ]),
    (1, "Light Trucks", [
        ("Corvane Trucks", "truck", ["Brigand 2WD", "Brigand 4WD", "Stavro 10 [[1/2]] Ton 2WD",
                                     "Stavro 10 [[1/2]] Ton 4WD", "Stavro 20 [[3/4]] Ton 4WD",
                                     "Stavro 30 1 Ton Dually", "Strand Van", "Strand Van Extended"]),
        ("Hargrove", "truck", ["Cragmoor 2WD", "Cragmoor 4WD", "Tallon", "Tallon Crew Cab",
                               "Wayhollow", "Wayhollow XL", "Quarry 2500", "Quarry 3500",
                               "Pathmore"]),
        ("Bramwell", "truck", ["Stockwell", "Stockwell Cab & Chassis", "Dunnock",
                               "Dunnock 4x4", "Yarrowby", "Yarrowby Long Bed", "Carter Van"]),
        ("Marlowe", "truck", ["Tarnby", "Tarnby LX", "Ostler", "Ostler 4x4"]),
        ("Quillon", "truck", ["Loadwright"]),
    ]),
    (2, "Recreational Vehicles", [
        ("Wanderhaus", "rv", ["Class A 20,000 lb. Chassis", "Class A 26,000 lb. Chassis",
                              "Class C Cutaway", "Motorhome 16,000 lb. Chassis"]),
    ]),
]

# Year-range patterns for a model's listings, newest first as the usage search expects.
YEAR_PATTERNS = [
    ["2004-2009", "1998-2003", "1992-1997"],   # adjacent
    ["1997-2001", "1995-1998"],                # overlapping
    ["1999-2003", "1990-1994"],                # gapped
    ["3/2001-2006", "1996-2/2001", "10/1993-1995"],  # month-dated
    ["2002-2007", ""],                         # and one without dates
    ["1988"],                                  # a single year
    ["2000-2005", "2000-2005", "1994-1999"],   # two listings for one range
    ["5/1989-8/1989", "1985-1988"],
    ["2005-2010", "2001-2004", "1996-2000", "1991-1995"],
    ["2006-2011", "2003-2005", "1999-2002"],
    ["1993-1996", "1986-1992", "1984-1985"],
]

DESCRIPTIONS = {
    "car": ["Sedan", "Coupe+Convertible", "Wagon+-Exc. Police", "w/ Sport Suspension",
            "4-Door+-Inc. Hatchback", "Exc. Auto Level Control", "Sedan &amp; Wagon", "2WD",
            "FWD", "RWD+-Exc. Touring"],
    "truck": ["2WD", "4WD", "3/4 Ton 4WD", "Cab &amp; Chassis", "1-1/2- Ton Dually",
              "Long Bed+-Exc. Dual Wheels", "Extended Cab", "Regular Cab+Crew Cab"],
    "rv": ["Gas Chassis", "Diesel Pusher", "w/ Air Brakes", "Front Engine"],
}


def money(cents):
    return cents - cents % 100 + 99


class Catalogue:
    def __init__(self):
        self.seq = Sequence(20261220)
        self.parts = []          # dicts in parts-list order
        self.by_line = []        # per line: list of part dicts
        self.pool_parts = {}
        self.pool_cursor = {}
        self.used = set()
        self.footnote_cursor = 0
        self.listing_count = 0
        self.make_parts()

    # --- parts -----------------------------------------------------------------------------
    def make_parts(self):
        counts = self.part_counts()
        for index, (pd, bl, category, fmt, first, pkg) in enumerate(LINES):
            parts = []
            for k in range(counts[index]):
                number = fmt.format(first + 3 * k)
                cents = money(1599 + self.seq.next(23000))
                if category in (9, 10, 14) and pkg == "":
                    cents = money(899 + self.seq.next(9000))
                part = {
                    "MG": number,
                    "line": index,
                    "category": category,
                    "cents": cents,
                    "ccents": money(cents * 138 // 100),
                    "pkg": pkg,
                    "fn": "",
                    "PC": "",
                    # The last part of every line is listed nowhere: no bar code.
                    "listed": k != counts[index] - 1,
                }
                parts.append(part)
            # A revised part that shares its number with the original, as "34013" and "34013A".
            if category < 9 and len(parts) > 6:
                revised = dict(parts[3])
                revised["MG"] = parts[3]["MG"] + "A"
                revised["cents"] = money(parts[3]["cents"] + 500)
                revised["ccents"] = money(revised["cents"] * 138 // 100)
                parts.insert(4, revised)
                parts.pop()  # keeps the count; the new last part is the unlisted one
                parts[-1]["listed"] = False
            self.by_line.append(parts)
        serial = 0
        for index, parts in enumerate(self.by_line):
            for k, part in enumerate(parts):
                serial += 1
                if part["listed"]:
                    digits = "".join(c for c in part["MG"] if c.isdigit())
                    part["BC"] = "02987" + ("%06d" % (int(digits) * 7 + serial))[-6:]
                else:
                    part["BC"] = ""
                part["PC"] = "%s%d" % ("ABCDEFGH"[part["category"] % 8], 1 + serial % 9)
                if part["category"] == 11 and k % 3 == 0:
                    part["fn"] = "f7"  # lift supports sold for one side only
                elif part["category"] < 9 and serial % 11 == 0:
                    part["fn"] = CELL_FOOTNOTES[serial % len(CELL_FOOTNOTES)]
                self.parts.append(part)
        # Parts without a Canadian price, for the quote's missing-price path.
        for part in self.by_line[35][:2]:
            part["ccents"] = -1

    def part_counts(self):
        fixed = {19: 36, 40: 12, 42: 12, 20: 16, 8: 16}
        misc = POOLS["misc"]
        counts = []
        remaining = 600 - sum(fixed.values()) - 8 * len(misc)
        ride = [i for i in range(len(LINES)) if i not in fixed and i not in misc]
        for i in range(len(LINES)):
            if i in fixed:
                counts.append(fixed[i])
            elif i in misc:
                counts.append(8)
            else:
                share = remaining // len(ride)
                extra = 1 if ride.index(i) < remaining % len(ride) else 0
                counts.append(share + extra)
        return counts

    def setup_pools(self):
        reserved = set()
        # Superseding pairs (old, new) listed together, from lines with many parts.
        self.su_listed = []
        for line in (1, 12, 21, 28):
            parts = [p for p in self.by_line[line] if p["listed"]]
            for k in range(0, 4, 2):
                self.su_listed.append((parts[-2 - k], parts[-3 - k]))
                reserved.update((parts[-2 - k]["MG"], parts[-3 - k]["MG"]))
        # Parts superseded by a part that no listing names: the unlisted last part of a line.
        self.su_unlisted = []
        for line in (2, 3, 13, 22, 29, 37):
            listed = [p for p in self.by_line[line] if p["listed"] and p["MG"] not in reserved]
            old = listed[-1]
            new = self.by_line[line][-1]
            self.su_unlisted.append((old, new))
            reserved.add(old["MG"])
        # Left and right units that differ: two parts of one line, never pair-priced.
        self.split = []
        for line in (1, 3, 12, 21, 28, 16):
            listed = [p for p in self.by_line[line] if p["listed"] and p["MG"] not in reserved]
            self.split.append((listed[0], listed[1]))
            reserved.update((listed[0]["MG"], listed[1]["MG"]))
        self.reserved = reserved
        for name, lines in POOLS.items():
            pool = []
            for line in lines:
                pool += [p for p in self.by_line[line] if p["listed"] and p["MG"] not in reserved]
            # Interleave lines so that consecutive picks come from different lines.
            pool.sort(key=lambda p: (self.by_line[p["line"]].index(p), p["line"]))
            self.pool_parts[name] = pool
            self.pool_cursor[name] = 0

    def pick(self, pool, avoid=()):
        parts = self.pool_parts[pool]
        for _ in range(len(parts)):
            part = parts[self.pool_cursor[pool] % len(parts)]
            self.pool_cursor[pool] += 1
            if part["MG"] not in avoid:
                self.used.add(part["MG"])
                return part
        raise RuntimeError("pool %s exhausted" % pool)

    def next_footnotes(self, count=1):
        tokens = []
        for _ in range(count):
            tokens.append(CELL_FOOTNOTES[self.footnote_cursor % len(CELL_FOOTNOTES)])
            self.footnote_cursor += 1
        return " ".join(tokens)


def p_line(part, **attributes):
    text = '<p mg="%s"' % part["MG"]
    for name in ("loc", "side", "fn", "su", "oe"):
        if name in attributes:
            text += ' %s="%s"' % (name, attributes[name])
    return text + "/>"


def a_element(attributes, p_lines):
    text = "<a"
    for name in ("u", "loc", "side"):
        if name in attributes:
            text += ' %s="%s"' % (name, attributes[name])
    return [text + ">"] + p_lines + ["</a>"]


def listing_element(dates, description, attributes, body):
    head = '<listing dates="%s" d="%s"' % (dates, description)
    for name in ("extra", "reduction"):
        if name in attributes:
            head += ' %s="%s"' % (name, attributes[name])
    return [head + ">"] + body + ["</listing>"]


OEM_NUMBERS = ["52088 417AB", "4877 1290,4877 1291", "GM-15 0032 118", "F3TZ-18124-A",
               "48510-39915", "56110-2E000"]


class ListingWriter:
    """Builds listing texts; every construct keeps to the rules that placement relies on."""

    def __init__(self, catalogue):
        self.c = catalogue
        self.count = 0
        self.su_listed = 0
        self.su_unlisted = 0
        self.split = 0
        self.oem = 0
        self.generic = 0
        self.last_front = None  # the first front unit of the last ride listing written

    def ride(self, kind, dates, description, rear_also=None):
        """One ride-control listing element; `rear_also` is a part to add to its rear units."""
        i = self.count
        self.count += 1
        c = self.c
        base_pool = {"car": "car", "truck": "truck", "rv": "rv"}[kind]
        attributes = {}
        front, rear, headed = [], [], []
        sectional = kind != "car" and i % 9 == 4
        extra = i % 11 == 6 and not sectional
        # Now and then a truck or motorhome takes the same shock at both axles.
        both_ends = kind != "car" and not sectional and not extra and i % 8 == 3

        # Front and rear units without a heading: the body of every listing.
        front_parts = [c.pick(base_pool)]
        if i % 3 != 2:
            front_parts.append(c.pick("car_pair" if kind == "car" and i % 2 else base_pool,
                                      avoid={p["MG"] for p in front_parts}))
        used_here = {p["MG"] for p in front_parts}
        self.last_front = front_parts[0]
        for k, part in enumerate(front_parts):
            fn = {"fn": c.next_footnotes(1 + (i % 5 == 0))} if (i + k) % 4 == 0 else {}
            front.append(p_line(part, **fn))
        if not extra and i % 7 == 3:
            old, new = c.su_unlisted[self.su_unlisted % len(c.su_unlisted)]
            self.su_unlisted += 1
            c.used.add(old["MG"])
            front.append(p_line(old, su=new["MG"]))
            used_here.add(old["MG"])
        if not sectional:
            rear_pool = "level" if kind != "rv" and i % 5 == 1 else base_pool
            rear_parts = [c.pick(base_pool, avoid=used_here), c.pick(rear_pool, avoid=used_here)]
            if rear_parts[0]["MG"] == rear_parts[1]["MG"]:
                rear_parts.pop()
            rear = [p_line(p) for p in rear_parts]
            used_here.update(p["MG"] for p in rear_parts)
            if both_ends:
                rear.append(p_line(front_parts[0]))
            if rear_also is not None and rear_also["MG"] not in used_here and not extra:
                rear.append(p_line(rear_also))
        if not extra and not sectional and i % 6 == 1:
            self.generic += 1
            code = [100, 400, 500, 200, 650, 850, 300][self.generic % 7]
            gen = '<p gen="%d"%s/>' % (code, ' fn="f9"' if code == 650 else "")
            # NA, ELC and NR entries stand at the rear, the others at the front.
            (rear if code in (100, 300, 500) else front).append(gen)

        body = a_element({"loc": "FRONT"}, front)
        if rear:
            body += a_element({"loc": "REAR"}, rear)

        if extra:
            attributes["extra"] = "Front" if i % 2 else "Front+Rear"
        elif sectional:
            attributes["reduction"] = "sectional"
            shock = c.pick(base_pool, avoid=used_here)
            kit = c.pick("mount_kit")
            headings = (["Drive Axle", "Tag Axle"] if kind == "rv"
                        else ["Rear Crew Cab", "Rear Standard Cab"])
            for heading in headings:
                body += a_element({"u": heading, "loc": "REAR"}, [p_line(shock), p_line(kit)])
        else:
            body += self.features(kind, i, base_pool, used_here)
        return listing_element(dates, description, attributes, body)

    def features(self, kind, i, base_pool, used_here):
        c = self.c
        body = []
        choice = i % 10
        if choice in (0, 5):
            # A headed block whose first part carries the vehicle maker's number.
            headings = {"car": ["w/ Sport Suspension", "w/ Heavy Duty Suspension",
                                "Exc. Sport Suspension", "w/ 2[[1/2]][[inches]] Lift"],
                        "truck": ["Rear w/ Single Wheel", "Rear w/ Dual Wheels",
                                  "For Towing and Hauling Rear", "Rear Crew Cab"],
                        "rv": ["Rear w/ Dual Wheels", "Drive Axle"]}[kind]
            heading = headings[(i // 10) % len(headings)]
            loc = "REAR" if heading.startswith(("Rear", "For Towing", "Drive")) else "FRONT"
            first = c.pick(base_pool, avoid=used_here)
            oe = OEM_NUMBERS[self.oem % len(OEM_NUMBERS)]
            self.oem += 1
            lines = [p_line(first, oe=oe)]
            second = c.pick("level" if kind != "rv" else base_pool, avoid=used_here | {first["MG"]})
            lines.append(p_line(second))
            used_here.update((first["MG"], second["MG"]))
            body += a_element({"u": heading, "loc": loc}, lines)
        if choice in (1, 6, 8):
            # Kits: the mounting and boot kits stand in their own section at the end.
            lines = [p_line(c.pick("mount_kit")), p_line(c.pick("boot_kit"))]
            if choice != 8:
                lines.append(p_line(c.pick("misc")))
            body += a_element({"u": "Mounting Kit and Boot Kit", "loc": "FRONT"}, lines)
            if choice == 6:
                # The rear kits open with the mounting kit, so that the section is headed as
                # a kit section rather than by the miscellaneous part after it.
                body += a_element({"u": "Mounting Kit and Boot Kit", "loc": "REAR"},
                                  [p_line(c.pick("mount_kit")), p_line(c.pick("misc"))])
        if choice in (2, 7):
            # The old part and its replacement, both listed: the new one prints in light face.
            old, new = c.su_listed[self.su_listed % len(c.su_listed)]
            self.su_listed += 1
            c.used.update((old["MG"], new["MG"]))
            heading = "Struts" if "STRUT" in LINES[old["line"]][1] else "w/ Gas-Charged Units"
            body += a_element({"u": heading, "loc": "FRONT" if choice == 2 else "REAR"},
                              [p_line(old, su=new["MG"]), p_line(new)])
        if choice == 3 and kind == "car":
            body += a_element({"u": "Lumival Pair (Left &amp; Right)", "loc": "FRONT"},
                              [p_line(c.pick("lumival_pair"))])
        if choice in (3, 9) and kind != "car":
            body += a_element({"u": "For Front Load Assistance", "loc": "FRONT"},
                              [p_line(c.pick("level"), fn=c.next_footnotes())])
        if choice in (4, 9):
            # Left and right units that are different parts share one row.
            left, right = c.split[self.split % len(c.split)]
            self.split += 1
            c.used.update((left["MG"], right["MG"]))
            if choice == 4:
                body += a_element({"u": "Left Units", "loc": "FRONT", "side": "LEFT"},
                                  [p_line(left)])
                body += a_element({"u": "Right Units", "loc": "FRONT", "side": "RIGHT"},
                                  [p_line(right)])
            else:
                body += a_element({"u": "Left Units (Strut)", "loc": "FRONT", "side": "LEFT"},
                                  [p_line(left)])
                body += a_element({"u": "Right Units (Strut)", "loc": "FRONT", "side": "RIGHT"},
                                  [p_line(right)])
        if choice == 8:
            if kind == "rv":
                body += a_element({"u": "Outer Front (Short Shock) at Lower Mounting (2 Req'd)",
                                   "loc": "FRONT"}, [p_line(c.pick("rv", avoid=used_here))])
                body += a_element({"u": "Inner Front (Long Shock) at Lower Mounting (2 Req'd)",
                                   "loc": "FRONT"}, [p_line(c.pick("rv", avoid=used_here))])
            else:
                body += a_element({"u": "Upper Spring Seat", "loc": "FRONT"},
                                  [p_line(c.pick("mount_kit"))])
        return body

    def lift(self, dates, description, i):
        c = self.c
        body = []
        locations = ["Hood", "Liftgate", "Trunk Lid", "Rear Hatch", "Tailgate Glass", "Back Glass"]
        first = c.pick("lift")
        body += a_element({"loc": locations[i % 3]}, [p_line(first)])
        if i % 2 == 0:
            # One of each: the two supports of a pair are different parts.
            right = c.pick("lift", avoid={first["MG"]})
            left = c.pick("lift", avoid={first["MG"], right["MG"]})
            phrase = "- Must Be Replaced In Pairs (One of Each)+ %s &amp; %s" % (
                right["MG"], left["MG"])
            body += a_element({"u": phrase, "loc": locations[3 + i % 3]},
                              [p_line(right), p_line(left)])
        else:
            other = c.pick("lift", avoid={first["MG"]})
            body += a_element({"loc": locations[(i + 1) % 3]},
                              [p_line(other), p_line(c.pick("lift", avoid={first["MG"], other["MG"]}),
                                                     loc="Rear Hatch")])
        return listing_element(dates, description, {}, body)

    def steering(self, dates, description, i):
        c = self.c
        body = a_element({}, [p_line(c.pick("steer"))])
        if i % 2:
            body += a_element({"u": "Dual Stabilizer Kit"}, [p_line(c.pick("steer"))])
        return listing_element(dates, description, {}, body)


def shifted(dates, offset):
    def shift_piece(piece):
        if "/" in piece:
            month, year = piece.split("/")
            return "%s/%d" % (month, int(year) + offset)
        return str(int(piece) + offset)

    if dates == "":
        return ""
    return "-".join(shift_piece(piece) for piece in dates.split("-"))


def add_showcase(catalogue, tree, group_ends, listings):
    """Adds the showcase makes at the end of their vehicle groups: what a full-size catalogue
    has and the rest of the sample lacks. Listings of 30 to 50 rows, notes that wrap, long
    titles and descriptions, many notes on one page, extra pairs together with superseding
    rows and kits, and every unit text of the unit heading table. Parts are taken straight
    from the product lines, never through the pools, so the other listings keep their parts."""

    def part(line, k):
        listed = [p for p in catalogue.by_line[line] if p["listed"]]
        return listed[k % len(listed)]

    def rows(loc, parts, **attributes):
        return a_element(dict(attributes, loc=loc), [p_line(p) for p in parts])

    def noted(loc, parts_and_notes, **attributes):
        return a_element(dict(attributes, loc=loc),
                         [p_line(p, fn=fn) if fn else p_line(p) for p, fn in parts_and_notes])

    def pair(loc, left, right, left_text, right_text):
        return (a_element({"u": left_text, "loc": loc, "side": "LEFT"}, [p_line(left)]) +
                a_element({"u": right_text, "loc": loc, "side": "RIGHT"}, [p_line(right)]))

    old, new = catalogue.su_listed[5]
    depleted, _unlisted = catalogue.su_unlisted[5]

    # A large sedan: a 48-row listing, nine notes, long texts throughout.
    big = []
    big += noted("FRONT", [(part(22, 8), "f40 f41"), (part(1, 9), "f42"), (part(3, 9), ""),
                           (part(11, 8), "f44"), (part(2, 8), ""), (part(6, 8), "")])
    big += rows("FRONT", [part(28, 8), part(37, 8), part(16, 8)], u="w/ Sport Suspension")
    big += a_element({"u": "w/ Heavy Duty Suspension", "loc": "FRONT"},
                     [p_line(part(22, 9), oe=OEM_NUMBERS[1]), p_line(part(1, 10), fn="f43"),
                      p_line(part(3, 10))])
    big += a_element({"u": "Struts", "loc": "FRONT"},
                     [p_line(part(12, 8)), p_line(part(18, 8)), p_line(part(30, 8))])
    big += pair("FRONT", part(1, 11), part(1, 12), "Left Units", "Right Units")
    big += rows("FRONT", [part(5, 8)], u="Lumival Pair (Left &amp; Right)")
    big += rows("FRONT", [part(13, 8), part(24, 8), part(38, 8)], u="Cartridges")
    big += rows("FRONT", [part(20, 8), part(8, 8), part(25, 5)], u="Mounting Kit and Boot Kit")
    big += noted("REAR", [(part(22, 10), "f41"), (part(1, 13), ""), (part(3, 11), "f45"),
                          (part(11, 9), ""), (part(37, 9), ""), (part(28, 9), "")])
    big += rows("REAR", [part(7, 8), part(31, 8), part(0, 8)], u="For Front Load Assistance")
    big += rows("REAR", [part(2, 9), part(6, 9), part(16, 9)], u="Rear")
    big += rows("REAR", [part(20, 9)], u="Upper Spring Isolator")
    big += rows("REAR", [part(20, 10)], u="Lower Spring Isolator")
    big += rows("REAR", [part(20, 11), part(8, 9), part(27, 5)], u="Mounting Kit and Boot Kit")
    sedan = listing_element(
        "2003-2009", "4-Door Sedan+Estate Wagon+Limousine+-Exc. Police, Taxi &amp; Livery "
        "Vehicles with the Heavy Duty Suspension Package", {}, big)

    # The same sedan's extra-pair listing: four units at each end, a superseding part listed
    # under the part it replaces, one used to depletion, and kits at both ends.
    extra = []
    extra += noted("FRONT", [(part(22, 11), "f44"), (part(1, 14), "")])
    extra += a_element({"u": "w/ Gas-Charged Units", "loc": "FRONT"},
                       [p_line(old, su=new["MG"]), p_line(new), p_line(depleted, su=_unlisted["MG"])])
    extra += rows("FRONT", [part(20, 12), part(8, 10), part(36, 5)], u="Mounting Kit and Boot Kit")
    extra += noted("REAR", [(part(22, 12), ""), (part(3, 12), "f43")])
    extra += rows("REAR", [part(20, 13), part(8, 11)], u="Mounting Kit and Boot Kit")
    armoured = listing_element("1996-2002", "Armoured Limousine+-Inc. Extended Wheelbase",
                               {"extra": "Front+Rear"}, extra)

    # A heavy truck: every truck and spring-seat unit text of the table, 46 rows.
    truck = []
    truck += noted("FRONT", [(part(21, 8), "f46"), (part(4, 8), "")])
    truck += pair("FRONT", part(4, 9), part(4, 10), "Front Left Unit", "Front Right Unit")
    truck += rows("FRONT", [part(21, 9), part(10, 8)], u="Front")
    truck += rows("FRONT", [part(21, 10)], u="Forward of Front Axle (2 Req'd)")
    truck += rows("FRONT", [part(21, 11)], u="Aft of Front Axle (2 Req'd)")
    truck += rows("FRONT", [part(9, 9), part(4, 11)],
                  u="with Front Axle Stabilizer Bar Forward of Axle")
    truck += rows("FRONT", [part(9, 10)], u="with Front Axle Stabilizer Bar Rearward of Axle")
    truck += pair("FRONT", part(20, 2), part(20, 3), "Mounting Kit and Boot Kit (Left)",
                  "Mounting Kit and Boot Kit (Right)")
    truck += rows("FRONT", [part(20, 4)], u="Lower Spring Seat Bearing")
    truck += rows("FRONT", [part(20, 5)], u="Lower Spring Seat &amp; Bearing")
    truck += pair("FRONT", part(20, 6), part(20, 7), "Lower Spring Seat &amp; Bearing Left Unit",
                  "Lower Spring Seat &amp; Bearing Right Unit")
    truck += noted("REAR", [(part(21, 12), "f45"), (part(4, 12), "")])
    truck += rows("REAR", [part(21, 1), part(4, 1)], u="Rear w/ Single Wheel")
    truck += rows("REAR", [part(21, 2), part(4, 2)], u="Rear w/ Dual Wheels")
    truck += rows("REAR", [part(21, 3), part(10, 1)], u="For Towing and Hauling")
    truck += rows("REAR", [part(21, 4), part(0, 9)], u="For Towing and Hauling Rear")
    truck += rows("REAR", [part(4, 3), part(9, 2)], u="Rear Crew Cab")
    truck += rows("REAR", [part(4, 4), part(9, 3)], u="Rear Standard Cab")
    truck += rows("REAR", [part(21, 5)], u="Drive Axle")
    truck += rows("REAR", [part(21, 6)], u="Tag Axle")
    truck += rows("REAR", [part(20, 1), part(8, 12)], u="Mounting Kit and Boot Kit")
    hauler = listing_element("2004-2010", "Crew Cab+Regular Cab+-Exc. Dual Rear Wheels", {},
                             truck)

    showcase = {
        0: ("Halloran Coachworks (Also See Halloran Commercial)",
            [("Imperial Grand Touring Limousine Long Wheelbase", [sedan, armoured])]),
        1: ("Halloran Commercial", [("Ironvale 5500 Super Duty Chassis Cab 4WD", [hauler])]),
    }
    # From the last group back, so that the insertion points before it stay where they are.
    for group in sorted(showcase, reverse=True):
        make, models = showcase[group]
        lines = ["  make %s" % make]
        for model, elements in models:
            path = "listings/%s/%s.ride.txt" % (slug(make), slug(model))
            listings[path] = text(sum(elements, []))
            lines += ["    model %s" % model, "      ride %s" % path]
        tree[group_ends[group]:group_ends[group]] = lines
    return SHOWCASE_FOOTNOTES


def text(lines):
    return "".join(line + CRLF for line in lines)


def write(path, content):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="cp1252", newline="") as out:
        out.write(content)


def slug(name):
    out = ""
    for ch in name.lower():
        if ch.isascii() and ch.isalnum():
            out += ch
        elif out and out[-1] != "-":
            out += "-"
    return out.strip("-")


def main():
    catalogue = Catalogue()
    catalogue.setup_pools()
    writer = ListingWriter(catalogue)

    tree = ["# Sample catalogue: written by generate.py, do not edit by hand."]
    if os.path.exists(os.path.join(HERE, "art", "chassis_blk.eps")):
        tree.append("art art/chassis_blk.eps")
    listings = {}
    model_serial = 0
    lift_serial = 0
    steer_serial = 0
    group_ends = {}
    for number, group, makes in TREE:
        tree.append("group %d %s" % (number, group))
        for make, kind, models in makes:
            tree.append("  make %s" % make)
            for model in models:
                model_serial += 1
                tree.append("    model %s" % model)
                path = "listings/%s/%s" % (slug(make), slug(model))
                pattern = YEAR_PATTERNS[model_serial % len(YEAR_PATTERNS)]
                offset = (model_serial * 5) % 9 - 4
                descriptions = DESCRIPTIONS[kind]
                lift_only = model == "Verro Hatch"
                if not lift_only:
                    elements = []
                    for k, dates in enumerate(pattern):
                        description = descriptions[(model_serial + 3 * k) % len(descriptions)]
                        # Two listings of one year range (two body styles, say): the second
                        # takes the first one's front unit at the rear, so that the numerical
                        # listing joins the two uses into both ends.
                        same_years = k > 0 and dates == pattern[k - 1]
                        elements += writer.ride(kind, shifted(dates, offset), description,
                                                writer.last_front if same_years else None)
                    assert path + ".ride.txt" not in listings, path
                    listings[path + ".ride.txt"] = text(elements)
                    tree.append("      ride %s.ride.txt" % path)
                if kind == "truck" and model_serial % 3 != 0:
                    steer_serial += 1
                    elements = []
                    ranges = ["2003-2009", "1996-2002"] if steer_serial % 2 else ["1999-2006"]
                    for dates in ranges:
                        elements += writer.steering(shifted(dates, offset), "4WD" if steer_serial % 2
                                                    else "2WD+4WD", steer_serial)
                        steer_serial += 1
                    listings[path + ".steering.txt"] = text(elements)
                    tree.append("      steering %s.steering.txt" % path)
                if (kind == "car" and model_serial % 4 != 1) or lift_only or (
                        kind == "truck" and model_serial % 5 == 0):
                    lift_serial += 1
                    elements = []
                    ranges = ["2001-2007", "1994-2000"] if lift_serial % 3 else ["1997-2004"]
                    for dates in ranges:
                        elements += writer.lift(shifted(dates, offset), "Exc. Convertible"
                                                if lift_serial % 2 else "All", lift_serial)
                        lift_serial += 1
                    listings[path + ".lift.txt"] = text(elements)
                    tree.append("      lift %s.lift.txt" % path)
        group_ends[number] = len(tree)

    # Every part with a bar code appears in some listing: the leftovers get a plain block.
    leftovers = [p for p in catalogue.parts if p["listed"] and p["MG"] not in catalogue.used]
    place_leftovers(listings, leftovers)
    showcase_footnotes = add_showcase(catalogue, tree, group_ends, listings)

    header = ('<catalog catalog="Halvern TARQ Ride Control Catalog HT-27" '
              'effective="January 1, 2027\tFebruary 1, 2027" modified="December 14, 2026">' +
              CRLF)
    parts = ["<parts_list>"]
    # Every generic entry belongs to a shock or strut line: a kit-like line (category 9 and
    # above) would open a kit section at the end of the listing with the entry alone in it.
    generics = {1: [("NA", 100), ("NOTE", 650)], 34: [("AIR", 200)], 7: [("ELC", 300)],
                22: [("NF", 400)], 21: [("NR", 500)], 12: [("N/L", 850)]}
    for index, (pd, bl, _category, _fmt, _first, _pkg) in enumerate(LINES):
        parts.append('<line PD="%s" BL="%s">' % (pd, bl))
        for mg, code in generics.get(index, []):
            parts.append('<part MG="%s" generic="%d"/>' % (mg, code))
        for part in catalogue.by_line[index]:
            attributes = '<part MG="%s"' % part["MG"]
            if part["BC"]:
                attributes += ' BC="%s"' % part["BC"]
            attributes += ' PC="%s" cents="%d"' % (part["PC"], part["cents"])
            if part["ccents"] > 0:
                attributes += ' ccents="%d"' % part["ccents"]
            if part["pkg"]:
                attributes += ' pkg="%s"' % part["pkg"]
            if part["fn"]:
                attributes += ' fn="%s"' % part["fn"]
            parts.append(attributes + "/>")
        parts.append("</line>")
    parts.append("</parts_list>")
    footnotes = ["<footnotes>"]
    for ref, note in FOOTNOTES + showcase_footnotes:
        footnotes.append('<fn ref="%s">%s</fn>' % (ref, note))
    footnotes.append("</footnotes>")

    if os.path.isdir(os.path.join(HERE, "listings")):
        shutil.rmtree(os.path.join(HERE, "listings"))
    write("header.txt", header)
    write("parts_list.txt", text(parts))
    write("footnotes.txt", text(footnotes))
    for path, content in listings.items():
        write(path, content)
    write("vehicles.txt", "".join(line + "\n" for line in tree))


def newest_element(content):
    """The first listing element of a listing text, which is its newest."""
    return content[:content.index("</listing>")]


def place_leftovers(listings, leftovers):
    """Adds one block per unused part to ride, lift or steering listings of the right kind."""
    rides = sorted(p for p in listings if p.endswith(".ride.txt")
                   and "sectional" not in listings[p])
    lifts = sorted(p for p in listings if p.endswith(".lift.txt"))
    steers = sorted(p for p in listings if p.endswith(".steering.txt"))
    # A miscellaneous part alone would open a kit section of its own, headed as for steering
    # stabilizers; it joins a listing whose newest element has front kits, after them.
    front_kits = '<a u="Mounting Kit and Boot Kit" loc="FRONT">'
    kit_rides = [p for p in rides if front_kits in newest_element(listings[p])]
    for k, part in enumerate(leftovers):
        if part["category"] == 11:
            target, block = lifts[k % len(lifts)], ['<a loc="Door Glass">', p_line(part), "</a>"]
        elif part["category"] in (12, 13):
            target, block = steers[k % len(steers)], ["<a>", p_line(part), "</a>"]
        elif part["category"] == 14:
            target = kit_rides[(7 * k) % len(kit_rides)]
            block = ['<a loc="FRONT">', p_line(part), "</a>"]
        else:
            target = rides[(7 * k) % len(rides)]
            block = ['<a loc="REAR">', p_line(part), "</a>"]
        content = listings[target]
        # Into the newest listing element of the file, before its end tag.
        end = content.index("</listing>")
        listings[target] = content[:end] + text(block) + content[end:]


if __name__ == "__main__":
    main()
