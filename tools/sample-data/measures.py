"""Per-measure facts of the sample catalogue: number, ID, construction
before and after (layers from inside to outside, or from bottom to top),
cost items and the sentences that make each measure's advice its own.
The family texts in texts.py are composed around these facts.
"""

from materials import material as m

# surface resistances Rsi, Rse in m²K/W by the direction of the heat flow
SURFACES = {
    "wall": (0.13, 0.04),
    "roof": (0.10, 0.04),
    "attic": (0.10, 0.04),
    "cellar": (0.17, 0.17),
    "floor_out": (0.17, 0.04),
    # earth-contact parts: the soil counts with a simplified 0.5 m²K/W
    "ground_wall": (0.13, 0.5),
    "ground_floor": (0.17, 0.5),
}

# GEG Anlage 7 (Änderung bestehender Gebäude) and BEG EM minimum requirements
REQUIREMENTS = {
    "AW": ("0,24", "0,20"),
    "AWi": ("0,24", "0,45"),
    "D": ("0,24", "0,14"),
    "DF": ("0,20", "0,14"),
    "G": ("0,24", "0,14"),
    "GK": ("0,30", "0,25"),
    "GKo": ("0,50", "0,25"),  # floor build-up on the heated side
    "GA": ("0,24", "0,20"),
    "GE": ("0,30", "0,25"),
    "W": ("1,3", "0,95"),
    "WD": ("1,4", "1,0"),
    "TD": ("1,8", "1,3"),
}

MEASURES = []


def measure(num, mid, family, title, **facts):
    facts.update(num=num, id=mid, family=family, title=title)
    MEASURES.append(facts)


def costs(*rows):
    return [list(r) for r in rows]


# ---------------------------------------------------------------- Außenwand
WALL_OLD_FACHWERK = [m("lehmputz", 20), m("fachwerk", 140), m("kalkputz", 20)]

measure(1, "awf1", "vhf", "Vorgehängte hinterlüftete Fassade (VHF)", part="Fachwerkwand",
        surface="wall", usym="AW", req="AW",
        before=[m("lehmputz", 20), m("fachwerk", 140), m("holzschalung", 24), m("luftschicht_hl", 30), m("holzfassade", 22)],
        after=[m("lehmputz", 20), m("fachwerk", 140), m("wf040", 60), m("mw035", 100, wood_share=0.10, note="zwischen Konterlattung"),
               m("luftschicht_hl", 30), m("holzfassade", 22)],
        costs=costs(("Gerüst 2)", 12, 18), ("Rückbau der alten Bekleidung", 15, 25), ("Holzfaser-Unterdeckplatte 60 mm", 30, 45),
                    ("Unterkonstruktion und Mineralwolle 100 mm", 45, 70), ("neue Holzfassade Lärche", 90, 140)),
        kurz="Die verwitterte Holzbekleidung des Fachwerkhauses wird abgenommen; auf das Fachwerk kommen 60 mm Holzfaser und 100 mm Mineralwolle, darüber eine neue Lärchenschalung.",
        hinweis="Die Holzfaserplatte wirkt als winddichte, diffusionsoffene Ebene; das Fachwerk muss vorher von einem Holzgutachter auf Schädlingsbefall und Fäulnis geprüft werden.",
        detail="Fachwerkschwelle und Sockel")

measure(2, "awf2", "wdvs", "Wärmedämmverbundsystem", part="verputzte Fachwerkwand",
        surface="wall", usym="AW", req="AW",
        before=WALL_OLD_FACHWERK,
        after=[m("lehmputz", 20), m("fachwerk", 140), m("kalkputz", 10, note="Ausgleich"), m("wf040", 160), m("oberputz", 12)],
        costs=costs(("Gerüst 2)", 12, 18), ("Altputz abschlagen, Ausgleichsputz", 20, 35), ("Holzfaser-WDVS 160 mm", 80, 115),
                    ("Armierung und Kalkputz", 30, 45), ("Fensterbänke und Anschlüsse", 15, 30)),
        kurz="Auf die verputzte Fachwerkwand wird ein diffusionsoffenes Holzfaser-Wärmedämmverbundsystem mit 160 mm Dicke und mineralischem Putz aufgebracht.",
        hinweis="Für Fachwerk nur diffusionsoffene, kapillaraktive Systeme (Holzfaser mit Kalkputz) verwenden; EPS-Platten mit Kunstharzputz sperren die Austrocknung des Holzes.",
        detail="Fensterlaibung mit Holzfaser-Laibungsplatte")

measure(3, "awf3", "innen", "Innendämmung", part="Sichtfachwerkwand",
        surface="wall", usym="AW", req="AWi",
        before=[m("lehmputz", 20), m("fachwerk", 140)],
        after=[m("lehmputz", 15, note="neu, armiert"), m("wf040", 60, note="kapillaraktiv"), m("lehmputz", 10, note="Ausgleich"), m("fachwerk", 140)],
        costs=costs(("Innenputz und Bekleidungen entfernen", 15, 25), ("Ausgleichsputz Lehm", 20, 30), ("Holzfaser-Innendämmung 60 mm", 50, 80),
                    ("Lehmputz armiert, zweilagig", 35, 50), ("Laibungen und Deckenanschlüsse", 20, 35)),
        kurz="Das Sichtfachwerk bleibt außen unverändert; innen werden 60 mm kapillaraktive Holzfaserplatten in Lehm verlegt und mit Lehmputz beschichtet.",
        hinweis="Die Schlagregenbelastung der Fachwerkfassade ist vorher zu bewerten (Wetterseite, Dachüberstand); Fugen zwischen Holz und Gefach sind zu schließen.",
        detail="Einbindende Holzbalkendecke")

measure(74, "awf4", "daemmputz", "Dämmputz", part="Sichtfachwerkwand",
        surface="wall", usym="AW", req="AWi",
        before=[m("lehmputz", 20), m("fachwerk", 140)],
        after=[m("daemmputz", 50, note="innen"), m("fachwerk", 140)],
        costs=costs(("Altputz entfernen, Untergrund vorbereiten", 15, 25), ("Wärmedämmputz innen 50 mm", 55, 85),
                    ("Kalkglätte als Oberflächenschutz", 15, 25), ("Anschlüsse und Eckschutz", 10, 20)),
        kurz="Innen wird ein 50 mm starker Wärmedämmputz auf Kalkbasis in zwei Lagen aufgetragen; die Sichtfachwerkfassade bleibt unberührt.",
        hinweis="Der Dämmputz passt sich unebenen Wänden an und braucht keine Unterkonstruktion; die Wirkung ist wegen der geringen Dicke begrenzt.",
        detail="Fensteranschluss innen")

WALL_SOLID = [m("innenputz", 15), m("vollziegel", 365), m("aussenputz", 20)]

measure(4, "awm1", "vhf", "Vorgehängte hinterlüftete Fassade (VHF)", part="Ziegel-Außenwand",
        surface="wall", usym="AW", req="AW",
        before=WALL_SOLID,
        after=[m("innenputz", 15), m("vollziegel", 365), m("aussenputz", 20), m("mw035", 160, wood_share=0.06, note="zwischen Wandhaltern"),
               m("luftschicht_hl", 30), m("faserzement", 8)],
        costs=costs(("Gerüst 2)", 12, 18), ("Wandhalter und Aluminium-Unterkonstruktion", 45, 70), ("Mineralwolle 160 mm", 30, 45),
                    ("Faserzement-Tafeln", 80, 130), ("Fensterbänke, Laibungen, Attika", 25, 45)),
        kurz="Vor die ungedämmte 36,5 cm Ziegelwand kommt eine vorgehängte hinterlüftete Fassade mit 160 mm Mineralwolle und Faserzement-Tafeln.",
        hinweis="Die Wandhalter sind mit thermischen Trennelementen zu montieren; sonst steigt der U-Wert durch punktförmige Wärmebrücken deutlich.",
        detail="Wandhalter mit Thermostopp")

measure(5, "awm2", "wdvs", "Wärmedämmverbundsystem (WDVS)", part="Ziegel-Außenwand",
        surface="wall", usym="AW", req="AW",
        before=WALL_SOLID,
        after=[m("innenputz", 15), m("vollziegel", 365), m("aussenputz", 20), m("mw035", 160), m("oberputz", 10)],
        costs=costs(("Gerüst 2)", 12, 18), ("Untergrund prüfen und vorbereiten", 8, 15), ("Mineralwolle-WDVS 160 mm", 70, 100),
                    ("Armierung und Oberputz", 30, 45), ("Fensterbänke und Anschlüsse", 15, 30), ("Sockeldämmung XPS", 8, 15)),
        kurz="Die ungedämmte 36,5 cm Ziegelwand erhält ein Wärmedämmverbundsystem mit 160 mm Mineralwolle-Dämmplatten, geklebt und gedübelt, mit mineralischem Oberputz.",
        hinweis="Mineralwolle ist nicht brennbar und erleichtert den Brandschutz; der Dachüberstand sollte auf mindestens 20 cm vergrößert werden, damit die Dämmung geschützt bleibt.",
        detail="Sockel mit Perimeterdämmung")

measure(6, "awm3", "wdvs", "Zusatzdämmung Wärmedämmverbundsystem (WDVS)", part="Außenwand mit altem WDVS",
        surface="wall", usym="AW", req="AW",
        before=[m("innenputz", 15), m("hlz", 300), m("eps035", 60, note="Bestand"), m("oberputz", 8)],
        after=[m("innenputz", 15), m("hlz", 300), m("eps035", 60, note="Bestand"), m("oberputz", 8, note="Bestand, Tragfähigkeit geprüft"), m("eps032", 120), m("oberputz", 10)],
        costs=costs(("Gerüst 2)", 12, 18), ("Haftzugprüfung und Reinigung", 5, 10), ("Aufdopplung EPS 120 mm, verdübelt", 60, 85),
                    ("Armierung und Oberputz", 30, 45), ("Anpassung Fensterbänke", 15, 25)),
        kurz="Das vorhandene 6 cm WDVS aus den 1980er Jahren bleibt; darauf wird ein zweites System mit 120 mm EPS (WLS 032) aufgedoppelt und durch das Altsystem hindurch im Mauerwerk verdübelt.",
        hinweis="Vor der Aufdopplung muss die Haftung des Altsystems geprüft werden; die Dübel müssen durch beide Dämmlagen in den tragenden Untergrund reichen.",
        detail="Aufdopplung am Fenstersturz")

measure(7, "awm4", "innen", "Innendämmung", part="Sichtmauerwerkswand",
        surface="wall", usym="AW", req="AWi",
        before=[m("innenputz", 15), m("vollziegel", 365)],
        after=[m("kalkputz", 10, note="Glätte"), m("cs045", 80), m("innenputz", 15, note="Bestand"), m("vollziegel", 365)],
        costs=costs(("Tapeten und Bekleidungen entfernen", 5, 12), ("Calciumsilikatplatten 80 mm", 70, 110), ("Kalkglätte und Anstrich", 15, 25),
                    ("Laibungen und Flankendämmung", 20, 40), ("Heizkörper und Elektro versetzen", 10, 25)),
        kurz="Die erhaltenswerte Sichtmauerwerksfassade bleibt unverändert; raumseitig werden 80 mm kapillaraktive Calciumsilikatplatten vollflächig verklebt.",
        hinweis="Calciumsilikat nimmt Feuchte auf und gibt sie wieder ab; ohne Dampfbremse ist ein hygrothermischer Nachweis nach WTA-Merkblatt 6-5 sinnvoll.",
        detail="Einbindende Innenwand mit Flankendämmung")

measure(75, "awm10", "daemmputz", "Dämmputz", part="Sichtmauerwerkswand",
        surface="wall", usym="AW", req="AWi",
        before=[m("innenputz", 15), m("vollziegel", 365)],
        after=[m("daemmputz", 60, note="innen"), m("vollziegel", 365)],
        costs=costs(("Altputz entfernen", 10, 20), ("Wärmedämmputz innen 60 mm", 60, 95), ("Kalkglätte", 15, 25), ("Anschlüsse", 10, 20)),
        kurz="Auf die Innenseite der Sichtmauerwerkswand kommt ein 60 mm starker mineralischer Wärmedämmputz; die Fassade bleibt erhalten.",
        hinweis="Der Putz gleicht Unebenheiten aus und wirkt feuchteregulierend; Steckdosen und Heizkörper müssen versetzt werden.",
        detail="Fensterlaibung mit Dämmputz")

TWO_LEAF = [m("innenputz", 15), m("kalksandstein", 175), m("luftschicht", 60), m("verblender_r", 115)]

measure(8, "awm5", "kern", "Kerndämmung", part="zweischalige Außenwand",
        surface="wall", usym="AW", req="AW",
        before=TWO_LEAF,
        after=[m("innenputz", 15), m("kalksandstein", 175), m("kern_eps", 60), m("verblender_r", 115)],
        costs=costs(("Endoskopie und Prüfung der Luftschicht", 2, 4), ("Bohrlöcher in Mörtelfugen", 4, 8), ("Einblasen EPS-Granulat 60 mm", 18, 30),
                    ("Fugen verschließen", 2, 4)),
        kurz="Die 6 cm breite Luftschicht zwischen Kalksandstein und Klinker wird durch Bohrlöcher in den Mörtelfugen vollständig mit hydrophobem EPS-Granulat ausgeblasen.",
        hinweis="Die Dämmstoffdicke ist durch den Schalenabstand vorgegeben; vor dem Einblasen ist die Luftschicht per Endoskop auf Mörtelbrücken und Verschmutzung zu prüfen.",
        detail="Bohrlochraster im Verblendmauerwerk")

measure(9, "awm6", "kerninnen", "Kern- und Innendämmung", part="zweischalige Außenwand",
        surface="wall", usym="AW", req="AW",
        before=TWO_LEAF,
        after=[m("gipskarton", 13), m("mineraldaemm", 60), m("innenputz", 15), m("kalksandstein", 175), m("kern_mw", 60), m("verblender_r", 115)],
        costs=costs(("Einblasdämmung Kern 60 mm", 20, 32), ("Mineraldämmplatten innen 60 mm", 45, 70), ("Gipskarton und Spachtelung", 25, 35),
                    ("Laibungen und Anschlüsse", 15, 30)),
        kurz="Die Luftschicht wird mit Mineralwolle-Granulat gefüllt; zusätzlich kommt innen eine 60 mm Mineraldämmplatte, weil der schmale Kern allein nicht reicht.",
        hinweis="Die Reihenfolge ist wichtig: erst die Kerndämmung, dann innen; die Innendämmung verschiebt die Taupunktebene, deshalb ist ein Feuchtenachweis nötig.",
        detail="Deckenauflager mit Flankendämmung")

measure(10, "awm7", "kernwdvs", "Kerndämmung und Wärmedämmverbundsystem", part="zweischalige Außenwand mit Putzvorsatzschale",
        surface="wall", usym="AW", req="AW",
        before=[m("innenputz", 15), m("kalksandstein", 175), m("luftschicht", 40), m("hlz", 115), m("aussenputz", 20)],
        after=[m("innenputz", 15), m("kalksandstein", 175), m("kern_eps", 40), m("hlz", 115), m("aussenputz", 20), m("eps032", 100), m("oberputz", 10)],
        costs=costs(("Gerüst 2)", 12, 18), ("Einblasdämmung Kern 40 mm", 18, 28), ("EPS-WDVS 100 mm", 55, 80), ("Armierung und Oberputz", 30, 45),
                    ("Fensterbänke und Anschlüsse", 15, 30)),
        kurz="Die 4 cm Luftschicht wird ausgeblasen und die verputzte Vorsatzschale erhält zusätzlich ein 100 mm EPS-Wärmedämmverbundsystem.",
        hinweis="Die Kerndämmung vor dem WDVS einblasen; die Bohrlöcher werden vom neuen System überdeckt und müssen nicht aufwendig verschlossen werden.",
        detail="Fenster in der Dämmebene")

measure(11, "awm8", "innen", "Innendämmung", part="zweischalige Außenwand mit Kerndämmung",
        surface="wall", usym="AW", req="AWi",
        before=[m("innenputz", 15), m("kalksandstein", 175), m("mw040_alt", 50), m("luftschicht", 40), m("verblender", 115)],
        after=[m("gipskarton", 13), m("dampfbremse", 1), m("mw035", 60, wood_share=0.10, note="in Ständerwerk"), m("innenputz", 15),
               m("kalksandstein", 175), m("mw040_alt", 50), m("luftschicht_hl", 40), m("verblender", 115)],
        costs=costs(("Vorsatzschale Metallständer", 30, 45), ("Mineralwolle 60 mm", 15, 25), ("Dampfbremse mit Anschlüssen", 10, 20),
                    ("Gipskarton, gespachtelt", 25, 35), ("Elektro und Heizkörper versetzen", 10, 25)),
        kurz="Die Wand hat bereits 5 cm Kerndämmung hinter belüftetem Klinker; innen wird eine Vorsatzschale mit 60 mm Mineralwolle und feuchtevariabler Dampfbremse ergänzt.",
        hinweis="Die Dampfbremse muss an Decken, Böden und Fenstern lückenlos verklebt werden; Installationen gehören in eine eigene Installationsebene.",
        detail="Fensteranschluss mit Dampfbremse")

measure(12, "awm9", "wdvs", "Wärmedämmverbundsystem (WDVS)", part="zweischalige Außenwand mit Kerndämmung",
        surface="wall", usym="AW", req="AW",
        before=[m("innenputz", 15), m("kalksandstein", 175), m("mw040_alt", 50), m("hlz", 115), m("aussenputz", 20)],
        after=[m("innenputz", 15), m("kalksandstein", 175), m("mw040_alt", 50), m("hlz", 115), m("aussenputz", 20), m("mw035", 120), m("oberputz", 10)],
        costs=costs(("Gerüst 2)", 12, 18), ("Untergrund prüfen und vorbereiten", 8, 15), ("Mineralwolle-WDVS 120 mm", 65, 90),
                    ("Armierung und Oberputz", 30, 45), ("Fensterbänke und Anschlüsse", 15, 30)),
        kurz="Vor die verputzte Außenschale der schon kerngedämmten Wand kommt ein 120 mm Mineralwolle-Wärmedämmverbundsystem.",
        hinweis="Die Außenschale muss ausreichend tragfähig für die Dübel sein; bei Verblendern mit Luftschicht sind Lüftungsöffnungen zu schließen.",
        detail="Dübelbild in der Vorsatzschale")

TIMBER_FRAME = [m("gipskarton", 13), m("osb", 15), m("holzstaender", 100, note="100 mm, 1970er Jahre"), m("holzschalung", 20)]

measure(13, "awh1", "vhf", "Vorgehängte hinterlüftete Fassade (VHF)", part="Holztafelwand",
        surface="wall", usym="AW", req="AW",
        before=TIMBER_FRAME + [m("luftschicht_hl", 30), m("holzfassade", 22)],
        after=TIMBER_FRAME + [m("wf040", 100), m("luftschicht_hl", 30), m("holzfassade", 22)],
        costs=costs(("Gerüst 2)", 12, 18), ("Rückbau und Wiederverwendung der Fassade", 20, 35), ("Holzfaserplatten 100 mm", 45, 65),
                    ("Lattung und Fassade neu befestigen", 35, 55), ("Fenster- und Sockelanschlüsse", 20, 35)),
        kurz="Die hinterlüftete Holzfassade wird abgenommen, auf die Schalung kommen 100 mm Holzfaserplatten, dann wird die Fassade auf neuer Lattung wieder montiert.",
        hinweis="Die Holzfaserplatte muss regensicher gestoßen sein (Nut und Feder); die alte Gefachdämmung bleibt, wenn sie trocken und vollständig ist.",
        detail="Fensterbankanschluss in der Holzfassade")

measure(14, "awh2", "vhf", "Erneuerung schadhafter Gefachdämmung und vorgehängte hinterlüftete Fassade (VHF)", part="Holztafelwand",
        surface="wall", usym="AW", req="AW",
        before=[m("gipskarton", 13), m("osb", 15), m("mw040_alt", 100, wood_share=0.12, note="abgesackt"), m("holzschalung", 20), m("luftschicht_hl", 30), m("holzfassade", 22)],
        after=[m("gipskarton", 13), m("osb", 15), m("einblas_zell", 100, wood_share=0.12, note="in den Gefachen"), m("wf040", 60),
               m("luftschicht_hl", 30), m("holzfassade", 22)],
        costs=costs(("Gerüst 2)", 12, 18), ("Fassade und Schalung abnehmen", 25, 40), ("alte Gefachdämmung entsorgen", 10, 18),
                    ("Zellulose 100 mm einblasen", 20, 30), ("Holzfaserplatte 60 mm", 30, 45), ("Fassade neu", 80, 130)),
        kurz="Die abgesackte, teils feuchte Gefachdämmung wird ausgebaut und durch eingeblasene Zellulose ersetzt; außen kommen 60 mm Holzfaser und eine neue Lattung mit Fassade.",
        hinweis="Die Ursache der Durchfeuchtung (undichte Anschlüsse, fehlende Dampfbremse) muss vorher gefunden und behoben werden.",
        detail="Ständer und Schwelle mit neuer Gefachdämmung")

measure(15, "awh3", "wdvs", "Wärmedämmverbundsystem (WDVS)", part="verputzte Holztafelwand",
        surface="wall", usym="AW", req="AW",
        before=[m("gipskarton", 13), m("osb", 15), m("holzstaender", 100), m("holzschalung", 20), m("aussenputz", 15, note="auf Putzträger")],
        after=[m("gipskarton", 13), m("osb", 15), m("holzstaender", 100), m("holzschalung", 20), m("wf040", 120), m("oberputz", 10)],
        costs=costs(("Gerüst 2)", 12, 18), ("Altputz und Putzträger abnehmen", 15, 25), ("Holzfaser-WDVS 120 mm", 70, 100),
                    ("Armierung und Oberputz", 30, 45), ("Anschlüsse", 15, 30)),
        kurz="Der alte Putz auf Putzträger wird abgenommen; auf die Holzschalung kommt ein Holzfaser-Wärmedämmverbundsystem mit 120 mm und mineralischem Putz.",
        hinweis="Auf Holzuntergrund nur zugelassene Holzfaser-WDVS mit Klammerbefestigung einsetzen; Putzrisse an Plattenstößen werden so vermieden.",
        detail="Sockel der Holztafelwand")

measure(16, "awh4", "wdvs", "Erneuerung schadhafter Gefachdämmung und Wärmedämmverbundsystem (WDVS)", part="verputzte Holztafelwand",
        surface="wall", usym="AW", req="AW",
        before=[m("gipskarton", 13), m("osb", 15), m("mw040_alt", 100, wood_share=0.12, note="abgesackt"), m("holzschalung", 20), m("aussenputz", 15)],
        after=[m("gipskarton", 13), m("osb", 15), m("einblas_zell", 100, wood_share=0.12), m("wf040", 80), m("oberputz", 10)],
        costs=costs(("Gerüst 2)", 12, 18), ("Putz und Schalung abnehmen", 25, 40), ("Zellulose 100 mm einblasen", 20, 30),
                    ("Holzfaser-WDVS 80 mm", 60, 85), ("Armierung und Oberputz", 30, 45)),
        kurz="Putz und Schalung werden abgenommen, die schadhafte Gefachdämmung ersetzt und die Wand außen mit 80 mm Holzfaser-WDVS neu verputzt.",
        hinweis="Die OSB-Platte innen bildet die luftdichte Ebene; ihre Stöße werden vor dem Schließen der Wand geprüft und verklebt.",
        detail="Geschossstoß der Holztafelwand")

measure(17, "awh5", "innen", "Innendämmung", part="Holztafelwand mit Klinkervorsatzschale",
        surface="wall", usym="AW", req="AWi",
        before=[m("gipskarton", 13), m("holzstaender", 100), m("holzschalung", 20), m("luftschicht_hl", 40), m("verblender", 115)],
        after=[m("gipskarton", 13), m("mw035", 40, wood_share=0.10, note="Installationsebene"), m("dampfbremse", 1), m("holzstaender", 100),
               m("holzschalung", 20), m("luftschicht_hl", 40), m("verblender", 115)],
        costs=costs(("Innenbekleidung abnehmen", 10, 18), ("Dampfbremse neu, verklebt", 12, 20), ("Installationsebene 40 mm gedämmt", 35, 55),
                    ("Gipskarton neu", 25, 35)),
        kurz="Innen wird eine gedämmte Installationsebene von 40 mm vorgesetzt, hinter der eine neue feuchtevariable Dampfbremse liegt; der Klinker bleibt.",
        hinweis="Die Dampfbremse liegt hier zwischen Ständerwerk und neuer Ebene und darf von Steckdosen nicht durchstoßen werden.",
        detail="Steckdose in der Installationsebene")

measure(18, "awh6", "innen", "Erneuerung schadhafter Gefachdämmung und Innendämmung", part="Holztafelwand mit Klinkervorsatzschale",
        surface="wall", usym="AW", req="AWi",
        before=[m("gipskarton", 13), m("mw040_alt", 100, wood_share=0.12, note="abgesackt"), m("holzschalung", 20), m("luftschicht_hl", 40), m("verblender", 115)],
        after=[m("gipskarton", 13), m("mw035", 60, wood_share=0.10, note="Installationsebene"), m("dampfbremse", 1), m("mw035", 100, wood_share=0.12, note="Gefach neu"),
               m("holzschalung", 20), m("luftschicht_hl", 40), m("verblender", 115)],
        costs=costs(("Innenbekleidung und alte Dämmung ausbauen", 20, 35), ("Mineralwolle Gefach 100 mm", 20, 30), ("Dampfbremse neu", 12, 20),
                    ("Installationsebene 60 mm gedämmt", 40, 60), ("Gipskarton neu", 25, 35)),
        kurz="Die Gefache werden von innen geöffnet, die alte Dämmung ersetzt und eine gedämmte Installationsebene mit 60 mm vorgesetzt.",
        hinweis="Bei geöffneter Wand die Schwelle und die Ständerfüße auf Fäulnis prüfen; die Hinterlüftung hinter dem Klinker muss offen bleiben.",
        detail="Schwelle mit Hinterlüftungsöffnung")

# ---------------------------------------------------------------- Steildach
def rafter_roof(num, mid, family, title, *, before, after, costs_, kurz, hinweis, detail, part="Steildach"):
    measure(num, mid, family, title, part=part, surface="roof", usym="D", req="D", before=before, after=after,
            costs=costs_, kurz=kurz, hinweis=hinweis, detail=detail)


COLD_ROOF = [m("sparren_leer", 160, note="Dachboden offen"), m("ziegeldeckung", 60)]
WARM_ROOF_OLD = [m("gipskarton", 13), m("mw040_alt", 80, wood_share=0.12, note="zwischen Sparren 16 cm"), m("ziegeldeckung", 60)]

rafter_roof(19, "sd1", "zwischen", "Zwischensparrendämmung",
            before=COLD_ROOF,
            after=[m("gipskarton", 13), m("dampfbremse", 1), m("mw035", 200, wood_share=0.12, note="zwischen Sparren 20 cm"), m("unterdeckbahn", 1), m("ziegeldeckung", 60)],
            costs_=costs(("Dampfbremse und Anschlüsse", 12, 20), ("Mineralwolle 200 mm zwischen den Sparren", 30, 45), ("Gipskarton auf Lattung", 30, 45),
                         ("Unterdeckbahn von innen (Sub-and-Top)", 15, 25)),
            kurz="Die 20 cm hohen Sparren des nicht ausgebauten Dachs werden vollständig mit Mineralwolle WLS 035 gefüllt; raumseitig kommen eine feuchtevariable Dampfbremse und Gipskarton.",
            hinweis="Ohne Unterspannbahn muss von innen eine diffusionsoffene Bahn zwischen den Sparren eingebaut werden (Sub-and-Top-Verfahren).",
            detail="Traufpunkt mit Fußpfette")
rafter_roof(20, "sd2", "zwischenunter", "Zwischen- und Untersparrendämmung",
            before=[m("sparren_leer", 140, note="Sparren 14 cm"), m("ziegeldeckung", 60)],
            after=[m("gipskarton", 13), m("mw035", 60, wood_share=0.10, note="Untersparrendämmung"), m("dampfbremse", 1), m("mw035", 140, wood_share=0.12, note="zwischen Sparren 14 cm"), m("unterdeckbahn", 1), m("ziegeldeckung", 60)],
            costs_=costs(("Mineralwolle 140 mm zwischen den Sparren", 25, 40), ("Dampfbremse", 12, 20), ("Untersparrendämmung 60 mm mit Lattung", 30, 45),
                         ("Gipskarton", 30, 45)),
            kurz="Die nur 14 cm hohen Sparren werden gefüllt und unterseitig um 60 mm Untersparrendämmung ergänzt, die zugleich als Installationsebene dient.",
            hinweis="Die Dampfbremse liegt hinter der Untersparrendämmung und bleibt so von Leitungen und Dosen unverletzt.",
            detail="Kehlbalkenanschluss")
rafter_roof(21, "sd3", "zwischenauf", "Zwischen- und Aufsparrendämmung",
            before=[m("sparren_leer", 140, note="Sparren 14 cm"), m("ziegeldeckung", 60)],
            after=[m("gipskarton", 13), m("mw035", 140, wood_share=0.12, note="zwischen Sparren"), m("dampfbremse", 1, note="von außen über Sparren"), m("wf045", 80, note="Aufsparrendämmung"), m("ziegeldeckung", 60)],
            costs_=costs(("Dach abdecken und entsorgen", 25, 40), ("Dampfbremse Sub-and-Top", 15, 25), ("Mineralwolle 140 mm", 25, 40),
                         ("Holzfaser-Aufsparrendämmung 80 mm", 55, 80), ("Lattung und Neueindeckung", 70, 110), ("Gerüst und Dachrinnen 2)", 15, 30)),
            kurz="Bei der ohnehin fälligen Neueindeckung werden die Sparren gefüllt und außen 80 mm druckfeste Holzfaserplatten aufgelegt, die die Sparren als Wärmebrücke überdecken.",
            hinweis="Die Dachhöhe wächst um etwa 10 cm: Ortgang, Traufe und Anschlüsse an Schornstein und Gauben müssen angepasst werden.",
            detail="Traufe mit Aufsparrendämmung")
rafter_roof(22, "sd4", "expander", "Zwischensparrendämmung mit Sparrenexpander",
            before=[m("sparren_leer", 120, note="Sparren 12 cm"), m("ziegeldeckung", 60)],
            after=[m("gipskarton", 13), m("dampfbremse", 1), m("mw035", 220, wood_share=0.10, note="Sparren mit Expander auf 22 cm"), m("unterdeckbahn", 1), m("ziegeldeckung", 60)],
            costs_=costs(("Sparrenexpander montieren", 20, 35), ("Mineralwolle 220 mm", 32, 48), ("Dampfbremse", 12, 20), ("Gipskarton", 30, 45)),
            kurz="Die 12 cm hohen Sparren werden innen mit Sparrenexpandern (Stegträgern) auf 22 cm aufgedoppelt und vollständig gedämmt.",
            hinweis="Der Dachraum verliert etwa 10 cm Höhe; im Spitzboden und an Kehlbalken frühzeitig die Nutzbarkeit prüfen.",
            detail="Sparrenexpander im Schnitt")
rafter_roof(23, "sd5", "auf", "Aufsparrendämmung",
            before=[m("holzschalung", 24, note="sichtbar"), m("sparren_leer", 160, note="Sparren sichtbar"), m("ziegeldeckung", 60)],
            after=[m("holzschalung", 24, note="sichtbar"), m("dampfbremse", 1), m("pur024", 160, note="Aufsparrendämmung"), m("unterdeckbahn", 1), m("ziegeldeckung", 60)],
            costs_=costs(("Dach abdecken", 25, 40), ("Dampfbremse auf Schalung", 12, 20), ("PIR-Aufsparrendämmung 160 mm", 70, 100),
                         ("Konterlattung, Lattung, Eindeckung", 70, 110), ("Gerüst und Klempnerarbeiten 2)", 20, 35)),
            kurz="Die sichtbaren Sparren bleiben innen erhalten; über der Schalung kommen Dampfbremse und 160 mm PIR-Aufsparrendämmung, dann die neue Deckung.",
            hinweis="Die Konterlattung ist mit statisch bemessenen Schrauben durch die Dämmung in den Sparren zu befestigen.",
            detail="Ortgang mit Aufsparrendämmung")
rafter_roof(24, "sd6", "zwischen", "Zwischensparrendämmung",
            before=WARM_ROOF_OLD,
            after=[m("gipskarton", 13), m("dampfbremse", 1), m("mw035", 200, wood_share=0.12, note="zwischen Sparren 20 cm"), m("unterdeckbahn", 1), m("ziegeldeckung", 60)],
            costs_=costs(("Innenbekleidung abnehmen", 15, 25), ("alte Dämmung entsorgen", 8, 15), ("Mineralwolle 200 mm", 30, 45),
                         ("Dampfbremse", 12, 20), ("Gipskarton und Malerarbeiten", 35, 55)),
            kurz="Im ausgebauten Dach wird die alte 8 cm Dämmung gegen 200 mm Mineralwolle getauscht, die die Sparrenhöhe voll ausnutzt.",
            hinweis="Die Räume sind während der Arbeiten nicht bewohnbar; Staubschutz und Entsorgung der alten Mineralwolle (vor 1996 hergestellt) einplanen.",
            detail="Anschluss Drempel")
rafter_roof(25, "sd7", "zwischenunter", "Zwischen- und Untersparrendämmung, mit Hinterlüftung oberhalb der Wärmedämmung",
            before=WARM_ROOF_OLD,
            after=[m("gipskarton", 13), m("mw035", 60, wood_share=0.10, note="Untersparrendämmung"), m("dampfbremse", 1), m("mw035", 120, wood_share=0.12, note="Sparrenfeld, 40 mm belüftet"), m("luftschicht_bel", 40), m("ziegeldeckung", 60)],
            costs_=costs(("Innenbekleidung abnehmen", 15, 25), ("Mineralwolle 120 mm", 25, 38), ("Dampfbremse", 12, 20), ("Untersparrendämmung 60 mm", 30, 45),
                         ("Gipskarton", 30, 45)),
            kurz="Oberhalb der Dämmung bleibt eine 4 cm belüftete Ebene unter der alten Unterspannbahn; unter den Sparren werden 60 mm ergänzt.",
            hinweis="Zu- und Abluftöffnungen an Traufe und First müssen frei bleiben, sonst fällt in der Belüftungsebene Tauwasser aus.",
            detail="Belüftungsöffnung am First")
rafter_roof(26, "sd8", "zwischenauf", "Zwischen- und Aufsparrendämmung",
            before=WARM_ROOF_OLD,
            after=[m("gipskarton", 13), m("mw035", 160, wood_share=0.12, note="zwischen Sparren"), m("dampfbremse", 1, note="Sub-and-Top"), m("wf045", 60), m("ziegeldeckung", 60)],
            costs_=costs(("Dach abdecken", 25, 40), ("Dämmung zwischen den Sparren 160 mm", 28, 42), ("Dampfbremse Sub-and-Top", 15, 25),
                         ("Holzfaser 60 mm", 45, 65), ("Neueindeckung", 70, 110)),
            kurz="Von außen wird die Dämmung zwischen den Sparren erneuert und mit 60 mm Holzfaser überdeckt; die Innenräume bleiben bewohnbar.",
            hinweis="Die Dampfbremse wird schlaufenförmig über die Sparren geführt und an Giebel und Traufe luftdicht angeschlossen.",
            detail="Schlaufenverlegung der Dampfbremse")
rafter_roof(27, "sd9", "zwischenunter", "Zwischen- und Untersparrendämmung",
            before=[m("gipskarton", 13), m("mw040_alt", 100, wood_share=0.12), m("unterdeckbahn", 1), m("ziegeldeckung", 60)],
            after=[m("gipskarton", 13), m("mw035", 60, wood_share=0.10, note="Untersparrendämmung"), m("dampfbremse", 1), m("mw035", 160, wood_share=0.12, note="zwischen Sparren"), m("unterdeckbahn", 1), m("ziegeldeckung", 60)],
            costs_=costs(("Innenbekleidung abnehmen", 15, 25), ("Mineralwolle 160 mm", 28, 42), ("Dampfbremse", 12, 20), ("Untersparrendämmung 60 mm", 30, 45),
                         ("Gipskarton", 30, 45)),
            kurz="Weil bereits eine diffusionsoffene Unterspannbahn liegt, kann das Sparrenfeld voll gedämmt werden; darunter kommen 60 mm Untersparrendämmung.",
            hinweis="Die vorhandene Unterspannbahn vorher auf Risse und Durchhang prüfen; beschädigte Stellen von innen abkleben.",
            detail="Unterspannbahn an der Traufe")
rafter_roof(28, "sd10", "zwischenauf", "Zwischen- und Aufsparrendämmung",
            before=[m("holzschalung", 20, note="Nut und Feder"), m("mw040_alt", 80, wood_share=0.12), m("ziegeldeckung", 60)],
            after=[m("holzschalung", 20), m("mw035", 160, wood_share=0.12, note="zwischen Sparren"), m("dampfbremse", 1, note="feuchtevariabel, Sub-and-Top"), m("wf045", 100), m("ziegeldeckung", 60)],
            costs_=costs(("Dach abdecken", 25, 40), ("Dämmung zwischen den Sparren 160 mm", 28, 42), ("feuchtevariable Bahn", 15, 25),
                         ("Holzfaser 100 mm", 65, 90), ("Neueindeckung", 70, 110)),
            kurz="Raumseitig fehlt eine intakte Dampfbremse; sie wird von außen über und zwischen den Sparren eingebaut, dazu 100 mm Holzfaser als Aufsparrendämmung.",
            hinweis="Die Holzfaser muss mindestens ein Drittel des Wärmedurchlasswiderstands liefern, damit die Bahn im Winter warm und tauwasserfrei bleibt.",
            detail="Giebelanschluss der Bahn")

# ---------------------------------------------------------------- Flachdach
MASSIVE_FLAT = [m("innenputz", 10), m("stahlbeton", 180), m("gefaellebeton", 40), m("eps035", 60, note="Bestand"), m("abdichtung_alt", 5)]
TIMBER_FLAT = [m("gipskarton", 13), m("holzbalken", 200, note="Balkenlage 20 cm, teils gedämmt"), m("holzschalung", 24), m("eps035", 40, note="Bestand"), m("abdichtung_alt", 5)]


def flat(num, mid, family, title, **facts):
    facts.setdefault("part", "Flachdach")
    measure(num, mid, family, title, surface="roof", usym="D", req="DF", **facts)


flat(29, "fd1", "umkehr", "Zusatzdämmung (Umkehrdach)",
     before=MASSIVE_FLAT,
     after=MASSIVE_FLAT + [m("xps035", 140, note="Umkehrdachplatte"), m("trennlage", 1), m("kies", 50)],
     costs=costs(("Kies abräumen und reinigen", 8, 15), ("XPS 140 mm lose verlegt", 35, 55), ("Trennvlies", 3, 6), ("Kies wieder aufbringen", 8, 15),
                 ("Attika und Abläufe anpassen", 15, 30)),
     kurz="Auf die intakte Abdichtung des Stahlbetondachs werden 140 mm XPS-Umkehrdachplatten mit Vlies und Kiesauflast gelegt.",
     hinweis="Die Abdichtung muss dicht und noch lange haltbar sein, denn sie liegt danach unter der Dämmung; die Attika muss für die neue Höhe reichen.",
     detail="Attika mit Umkehrdach")
flat(30, "fd2", "flachinnen", "Innendämmung",
     before=MASSIVE_FLAT,
     after=[m("gipskarton", 13), m("dampfbremse", 1), m("mw035", 60, wood_share=0.08, note="abgehängt")] + MASSIVE_FLAT[1:],
     costs=costs(("Abhängung mit Metallprofilen", 25, 40), ("Mineralwolle 60 mm", 12, 20), ("Dampfbremse", 12, 20), ("Gipskarton und Malerarbeiten", 30, 45)),
     kurz="Unter der Stahlbetondecke wird eine abgehängte Decke mit 60 mm Mineralwolle und Dampfbremse eingebaut; das Dach selbst bleibt unberührt.",
     hinweis="Innendämmung unter Flachdächern ist nur mit Feuchtenachweis zulässig; die Dampfbremse muss lückenlos an die Wände anschließen.",
     detail="Wandanschluss der abgehängten Decke")
flat(31, "fd3", "flachneu", "Zusatzdämmung, neue Abdichtung",
     before=MASSIVE_FLAT,
     after=MASSIVE_FLAT[:-1] + [m("abdichtung_alt", 5, note="als Dampfsperre"), m("pur024", 140), m("abdichtung", 10)],
     costs=costs(("Abdichtung prüfen, Blasen öffnen", 8, 15), ("PIR-Gefälledämmung 140 mm", 55, 80), ("Bitumenabdichtung zweilagig", 40, 60),
                 ("Attika, Abläufe, Notüberläufe", 25, 45)),
     kurz="Die schadhafte Abdichtung bleibt als Dampfsperre liegen; darauf kommen 140 mm PIR-Dämmung und eine neue zweilagige Bitumenabdichtung.",
     hinweis="Die alte Dämmung muss trocken sein; nasse Bereiche werden ausgebaut, sonst bleibt die Feuchte unter der neuen Abdichtung eingeschlossen.",
     detail="Dachablauf mit Notüberlauf")
flat(32, "fd4", "umkehr", "Zusatzdämmung (Umkehrdach)", part="begehbares Flachdach",
     before=MASSIVE_FLAT[:-1] + [m("abdichtung_alt", 5), m("fliesen", 30, note="Terrassenbelag")],
     after=MASSIVE_FLAT[:-1] + [m("abdichtung_alt", 5), m("xps035", 120), m("trennlage", 1), m("kies", 30, note="Splittbett"), m("fliesen", 40, note="Betonplatten auf Stelzlagern")],
     costs=costs(("Belag abbauen", 15, 25), ("XPS 120 mm", 30, 50), ("Trennvlies und Splitt", 8, 15), ("Terrassenplatten neu", 60, 100), ("Türschwellen anpassen", 20, 40)),
     kurz="Der Terrassenbelag wird abgenommen; 120 mm druckfeste XPS-Platten kommen auf die Abdichtung, darüber ein neuer Plattenbelag.",
     hinweis="An Terrassentüren wird die Schwelle höher; mindestens 15 cm Anschlusshöhe oder eine Rinne vor der Tür vorsehen.",
     detail="Terrassentür-Anschluss")
flat(33, "fd5", "vip", "Neuaufbau mit VIP", part="begehbares Flachdach",
     before=MASSIVE_FLAT[:-1] + [m("abdichtung_alt", 5), m("fliesen", 30)],
     after=MASSIVE_FLAT[:3] + [m("dampfsperre", 5), m("vip", 40), m("eps035", 20, note="Schutzlage"), m("abdichtung_fpo", 2), m("fliesen", 40, note="Platten auf Stelzlagern")],
     costs=costs(("Rückbau bis auf den Beton", 35, 55), ("Dampfsperre", 15, 25), ("Vakuumdämmpaneele 40 mm nach Verlegeplan", 180, 260),
                 ("Schutzlage und Abdichtung", 55, 80), ("Plattenbelag", 60, 100)),
     kurz="Wo für dicke Dämmung keine Höhe da ist (Türschwelle), wird der Aufbau bis auf den Beton erneuert und mit 40 mm Vakuum-Isolationspaneelen gedämmt.",
     hinweis="Vakuumpaneele dürfen nicht angebohrt oder zugeschnitten werden; die Verlegung folgt einem Plan des Herstellers.",
     detail="Paneelstoß mit Randstreifen")
flat(34, "fd6", "umkehr", "Zusatzdämmung (Umkehrdach)", part="Holzflachdach",
     before=TIMBER_FLAT,
     after=TIMBER_FLAT + [m("xps035", 120), m("trennlage", 1), m("kies", 50)],
     costs=costs(("Statik prüfen (Kieslast)", 5, 10), ("XPS 120 mm", 30, 50), ("Trennvlies", 3, 6), ("Kies", 8, 15), ("Attika anpassen", 15, 30)),
     kurz="Auf die intakte Abdichtung des Holzflachdachs kommen 120 mm XPS-Umkehrdachplatten mit Kiesauflast.",
     hinweis="Die Holzbalken müssen die zusätzliche Kieslast von rund 90 kg/m² aufnehmen; ein Tragwerksplaner prüft das vorher.",
     detail="Traufkante mit Kiesleiste")
flat(35, "fd7", "flachneu", "Zusatzdämmung, neue Abdichtung", part="Holzflachdach",
     before=TIMBER_FLAT,
     after=TIMBER_FLAT[:3] + [m("dampfbremse", 1, note="Bitumen-Dampfbremse"), m("pur024", 140), m("abdichtung", 10)],
     costs=costs(("Alte Abdichtung und Dämmung entfernen", 20, 35), ("Dampfbremse auf Schalung", 12, 20), ("PIR 140 mm", 50, 75),
                 ("Abdichtung zweilagig", 40, 60), ("Attika und Anschlüsse", 25, 45)),
     kurz="Abdichtung und durchfeuchtete Altdämmung werden entfernt; auf die Holzschalung kommen Dampfbremse, 140 mm PIR und eine neue Abdichtung.",
     hinweis="Die Schalung bei geöffnetem Dach auf Feuchteschäden prüfen; nur trockenes Holz überbauen (Holzfeuchte höchstens 20 %).",
     detail="Attika am Holzflachdach")
flat(36, "fd8", "umkehr", "Zusatzdämmung (Umkehrdach)", part="begehbares Holzflachdach",
     before=TIMBER_FLAT[:-1] + [m("abdichtung_alt", 5), m("dielen", 30, note="Holzrost")],
     after=TIMBER_FLAT[:-1] + [m("abdichtung_alt", 5), m("xps035", 100), m("trennlage", 1), m("dielen", 40, note="Holzrost auf Stelzlagern")],
     costs=costs(("Holzrost abbauen", 10, 20), ("XPS 100 mm", 28, 45), ("Stelzlager", 15, 25), ("Holzrost neu", 60, 110)),
     kurz="Unter dem neuen Holzrost der Dachterrasse werden 100 mm XPS-Platten auf die intakte Abdichtung gelegt.",
     hinweis="Der Holzrost muss austauschbar bleiben, damit die Abdichtung später kontrolliert werden kann.",
     detail="Stelzlager auf der Dämmung")
flat(37, "fd9", "vip", "Neuaufbau mit VIP", part="begehbares Holzflachdach",
     before=TIMBER_FLAT[:-1] + [m("abdichtung_alt", 5), m("dielen", 30)],
     after=TIMBER_FLAT[:3] + [m("dampfsperre", 5), m("vip", 30), m("eps035", 20, note="Schutzlage"), m("abdichtung_fpo", 2), m("dielen", 40, note="Holzrost")],
     costs=costs(("Rückbau bis auf die Schalung", 30, 45), ("Dampfsperre", 15, 25), ("Vakuumdämmpaneele 30 mm", 160, 230),
                 ("Schutzlage und Abdichtung", 55, 80), ("Holzrost", 60, 110)),
     kurz="Der Terrassenaufbau wird bis auf die Holzschalung erneuert; 30 mm Vakuum-Isolationspaneele ersetzen 15 cm konventionelle Dämmung.",
     hinweis="Über einer Holzkonstruktion ist die dichte Dampfsperre unter den Paneelen zwingend; Feuchte im Holz muss vorher ausgeschlossen sein.",
     detail="Türschwelle mit VIP")

VENT_MASSIVE = [m("innenputz", 10), m("stahlbeton", 160), m("luftschicht_bel", 400, note="hoher Luftraum"), m("holzschalung", 24), m("abdichtung_alt", 5)]
VENT_TIMBER = [m("gipskarton", 13), m("dampfbremse", 1, note="alt, undicht"), m("holzbalken", 180, note="Balken 18 cm, 6 cm alte Dämmung"), m("luftschicht_bel", 60), m("holzschalung", 24), m("abdichtung_alt", 5)]

flat(38, "fdb1", "bel", "Zusatzdämmung in Belüftungsebene", part="belüftetes Flachdach",
     before=VENT_MASSIVE,
     after=[m("innenputz", 10), m("stahlbeton", 160), m("einblas_mw", 200, note="auf der Decke"), m("luftschicht_bel", 200, note="verbleibender Luftraum"), m("holzschalung", 24), m("abdichtung_alt", 5)],
     costs=costs(("Zugangsöffnungen schaffen", 5, 10), ("Mineralwolle 200 mm aufblasen", 20, 32), ("Öffnungen verschließen", 3, 6)),
     kurz="In den 40 cm hohen Luftraum über der Betondecke werden 200 mm Mineralwolle eingeblasen; darüber bleibt genug Raum für die Belüftung.",
     hinweis="Die Lüftungsquerschnitte an Traufe und First dürfen nicht verstopfen; Dämmstoffe mit Windschutz-Vlies vor der Zuluftöffnung sichern.",
     detail="Belüftungsöffnung an der Traufe")
flat(39, "fdb2", "bel", "Ausdämmung der Belüftungsebene (nicht belüftetes Flachdach)", part="belüftetes Flachdach",
     before=[m("innenputz", 10), m("stahlbeton", 160), m("luftschicht_bel", 100, note="niedriger Luftraum"), m("holzschalung", 24), m("abdichtung_alt", 5)],
     after=[m("innenputz", 10), m("stahlbeton", 160), m("dampfsperre", 5), m("einblas_mw", 100, note="Luftraum ausgefüllt"), m("holzschalung", 24), m("abdichtung_alt", 5), m("pur024", 60, note="Zusatzdämmung oben"), m("abdichtung", 10)],
     costs=costs(("Belüftungsöffnungen schließen", 5, 10), ("Luftraum ausblasen 100 mm", 15, 25), ("PIR 60 mm auf der Schalung", 30, 45),
                 ("neue Abdichtung", 40, 60)),
     kurz="Der nur 10 cm hohe Luftraum wird ausgeblasen und verschlossen, das Dach wird dadurch zum nicht belüfteten Flachdach mit 60 mm Zusatzdämmung oben.",
     hinweis="Damit kein Tauwasser entsteht, muss der Wärmedurchlasswiderstand über der Schalung ausreichend groß sein; ein Feuchtenachweis ist Pflicht.",
     detail="verschlossene Traufe")
flat(40, "fdb3", "bel", "Zusatzdämmung in Belüftungsebene", part="belüftetes Holzflachdach",
     before=[m("gipskarton", 13), m("dampfbremse", 1), m("holzbalken", 240, note="Balken 24 cm, 8 cm alte Dämmung"), m("luftschicht_bel", 160), m("holzschalung", 24), m("abdichtung_alt", 5)],
     after=[m("gipskarton", 13), m("dampfbremse", 1), m("mw035", 240, wood_share=0.10, note="Balkenlage gefüllt"), m("luftschicht_bel", 80), m("holzschalung", 24), m("abdichtung_alt", 5)],
     costs=costs(("Zugänge schaffen", 5, 10), ("Mineralwolle 160 mm ergänzen", 20, 32), ("Belüftung prüfen", 3, 6), ("Öffnungen schließen", 3, 6)),
     kurz="Zwischen die Balken des belüfteten Holzdachs werden zusätzlich 160 mm Mineralwolle eingebracht; 8 cm Belüftung bleiben erhalten.",
     hinweis="Die vorhandene Dampfbremse muss intakt sein; bei Zweifeln ist eine Luftdichtheitsmessung vor Beginn hilfreich.",
     detail="Firstentlüftung")
flat(41, "fdb4", "bel", "Ausdämmung der Belüftungsebene von Außen (nicht belüftetes Flachdach)", part="belüftetes Holzflachdach",
     before=VENT_TIMBER,
     after=[m("gipskarton", 13), m("dampfbremse", 1, note="alt"), m("einblas_zell", 240, wood_share=0.10, note="Balkenlage und Luftraum ausgefüllt"), m("holzschalung", 24), m("dampfbremse", 1, note="feuchtevariabel, von außen"), m("wf045", 80), m("abdichtung", 10)],
     costs=costs(("Abdichtung und Schalung öffnen", 20, 35), ("Zellulose einblasen 240 mm", 25, 40), ("Schalung und feuchtevariable Bahn", 25, 40),
                 ("Holzfaser 80 mm", 45, 65), ("neue Abdichtung", 40, 60)),
     kurz="Von außen wird das Dach geöffnet, Balkenlage und Luftraum mit Zellulose gefüllt und über der Schalung eine feuchtevariable Bahn mit 80 mm Holzfaser eingebaut.",
     hinweis="Über der Holzkonstruktion ist ein Feuchtenachweis nach DIN 4108-3 oder eine hygrothermische Simulation erforderlich.",
     detail="Attikaanschluss von außen")
flat(42, "fdb5", "bel", "Ausdämmung der Belüftungsebene von Innen (nicht belüftetes Flachdach)", part="belüftetes Holzflachdach",
     before=VENT_TIMBER,
     after=[m("gipskarton", 13), m("mw035", 40, wood_share=0.10, note="Installationsebene"), m("dampfbremse", 1, note="feuchtevariabel, neu"), m("einblas_zell", 240, wood_share=0.10, note="ausgefüllt"), m("holzschalung", 24), m("abdichtung_alt", 5)],
     costs=costs(("Decke innen öffnen, Schaden beseitigen", 30, 50), ("Holzschutz und Trocknung", 15, 30), ("Zellulose 240 mm", 25, 40),
                 ("feuchtevariable Dampfbremse", 15, 25), ("Installationsebene und Gipskarton", 45, 65)),
     kurz="Nach einem Feuchteschaden wird die Decke von innen geöffnet, das Holz saniert, der Luftraum ausgefüllt und eine feuchtevariable Dampfbremse eingebaut.",
     hinweis="Erst die Schadensursache (undichte Abdichtung, Tauwasser) klären; die Holzfeuchte vor dem Schließen messen und protokollieren.",
     detail="Balkenkopf am Auflager")

# ---------------------------------------------------------------- oberste Geschossdecke
CONCRETE_TOP = [m("innenputz", 10), m("stahlbeton", 160), m("estrich", 40, note="Bestand")]
TIMBER_LIGHT = [m("kalkputz", 20, note="auf Schilfrohr"), m("holzbalken", 200, note="Balken 20 cm, Zwischenraum hohl"), m("dielen", 24)]
TIMBER_HEAVY = [m("kalkputz", 20, note="auf Schilfrohr"), m("lehmschlag", 200, note="Balken mit Lehmwickel"), m("dielen", 24)]


def top(num, mid, family, title, **facts):
    measure(num, mid, family, title, surface="attic", usym="G", req="G", **facts)


top(43, "og1", "ogdfest", "Dämmung von oben, druckfeste Dämmung", part="oberste Geschossdecke aus Beton",
    before=CONCRETE_TOP,
    after=CONCRETE_TOP + [m("dampfbremse", 1, note="PE-Folie"), m("eps032", 200, note="druckfest"), m("trockenestrich", 25)],
    costs=costs(("Dachboden räumen", 3, 6), ("PE-Folie als Dampfbremse", 3, 6), ("EPS 200 mm druckfest", 25, 40), ("Trockenestrich begehbar", 25, 40), ("Lukenanschluss", 3, 8)),
    kurz="Auf die Betondecke zum unbeheizten Dachboden kommen 200 mm druckfeste EPS-Platten mit Trockenestrich; der Boden bleibt als Abstellfläche nutzbar.",
    hinweis="Die Bodentreppe muss mitgedämmt und luftdicht sein; eine alte Einschubtreppe verursacht sonst spürbare Verluste.",
    detail="Dachbodenluke mit gedämmtem Deckel")
top(44, "og2", "ogdlose", "Dämmung von oben, nicht druckfeste Dämmung", part="oberste Geschossdecke aus Beton",
    before=CONCRETE_TOP,
    after=CONCRETE_TOP + [m("mw035", 240, note="Rollenware zweilagig, nicht begehbar")],
    costs=costs(("Dachboden räumen", 3, 6), ("Mineralwolle 240 mm zweilagig", 20, 32), ("Laufsteg zu Schornstein und Technik", 3, 8)),
    kurz="Auf die Betondecke werden 240 mm Mineralwolle in zwei versetzten Lagen ausgerollt; ein Laufsteg führt zu Schornstein und Dachfenster.",
    hinweis="Die günstigste Dämmmaßnahme überhaupt; der Dachboden ist danach nur noch über den Steg begehbar.",
    detail="Laufsteg auf Kanthölzern")
top(45, "og3", "ogdhohl", "Dämmung im Deckenzwischenraum", part="leichte Holzbalkendecke",
    before=TIMBER_LIGHT,
    after=[m("kalkputz", 20), m("einblas_zell", 200, wood_share=0.12, note="Zwischenraum ausgeblasen"), m("dielen", 24)],
    costs=costs(("Bohrungen in den Dielen", 3, 6), ("Zellulose 200 mm einblasen", 18, 30), ("Bohrungen schließen", 2, 4)),
    kurz="Der 20 cm hohe Hohlraum zwischen den Deckenbalken wird durch kleine Bohrungen in den Dielen mit Zellulose ausgeblasen.",
    hinweis="Der Schilfrohrputz der Decke darunter muss fest haften; Risse in der Decke vorher schließen, damit keine Fasern in den Raum gelangen.",
    detail="Einblasöffnung in der Diele")
top(46, "og4", "ogdfest", "Dämmung von oben, druckfeste Dämmung", part="schwere Holzbalkendecke",
    before=TIMBER_HEAVY,
    after=TIMBER_HEAVY + [m("dampfbremse", 1), m("wf045", 160, note="druckfest"), m("osb", 22, note="begehbar")],
    costs=costs(("Dachboden räumen", 3, 6), ("Dampfbremse", 5, 10), ("Holzfaser 160 mm druckfest", 35, 55), ("OSB-Platten begehbar", 15, 25)),
    kurz="Auf die Dielen der Holzbalkendecke mit Lehmwickel kommen 160 mm druckfeste Holzfaserplatten und eine begehbare OSB-Lage.",
    hinweis="Holzfaser speichert Wärme und schützt im Sommer den Dachboden vor Überhitzung der Räume darunter.",
    detail="Traufanschluss an die Fußpfette")
top(47, "og5", "ogdlose", "Dämmung von oben, nicht druckfeste Dämmung", part="schwere Holzbalkendecke",
    before=TIMBER_HEAVY,
    after=TIMBER_HEAVY + [m("dampfbremse", 1), m("einblas_zell", 260, note="offen aufgeblasen")],
    costs=costs(("Dachboden räumen", 3, 6), ("Dampfbremse", 5, 10), ("Zellulose 260 mm offen aufblasen", 18, 30), ("Laufsteg", 3, 8)),
    kurz="Auf die Holzbalkendecke werden 260 mm Zellulose offen aufgeblasen; ein Laufsteg auf Kanthölzern bleibt begehbar.",
    hinweis="Offen aufgeblasene Dämmung setzt sich; der Hersteller gibt einen Setzungszuschlag vor, den der Verarbeiter dokumentiert.",
    detail="Randabschluss an der Drempelwand")

# ---------------------------------------------------------------- Kellerdecke
CELLAR_CONCRETE = [m("stahlbeton", 160), m("estrich", 50), m("fliesen", 15)]
VAULT = [m("kappendecke", 120), m("schuettung", 100), m("dielen", 24)]


def cellar(num, mid, family, title, **facts):
    req = "GKo" if family == "kdoben" else "GK"
    measure(num, mid, family, title, surface="cellar", usym="G", req=req, **facts)


cellar(48, "kd1", "kdunten", "Dämmung von unten", part="Kellerdecke aus Beton",
       before=CELLAR_CONCRETE,
       after=[m("mw035", 120, note="Lamellenplatte, unten geklebt")] + CELLAR_CONCRETE,
       costs=costs(("Leitungen abhängen und versetzen", 5, 15), ("Mineralwolle-Lamellen 120 mm geklebt", 30, 45), ("Anschlüsse an Wände, Flankendämmung", 8, 15)),
       kurz="Unter die Betondecke zum Keller werden 120 mm Mineralwolle-Lamellenplatten geklebt; die Raumhöhe im Erdgeschoss bleibt unverändert.",
       hinweis="Die Kellerhöhe muss reichen (Türen, Fenster, Leitungen); eine 50 cm breite Flankendämmung an den Kellerwänden mindert die Wärmebrücke.",
       detail="Flankendämmung an der Kellerwand")
cellar(49, "kd2", "kdoben", "Dämmung von oben, Erneuerung des Fußbodenaufbaus", part="Kellerdecke aus Beton",
       before=CELLAR_CONCRETE,
       after=[m("stahlbeton", 160), m("pur024", 60), m("trittschall", 20), m("estrich", 45), m("parkett", 15)],
       costs=costs(("Fußboden und Estrich abbrechen", 30, 50), ("PIR 60 mm", 20, 30), ("Trittschalldämmung", 8, 12), ("Estrich neu", 25, 40), ("Bodenbelag", 40, 80)),
       kurz="Wo der Keller zu niedrig ist, wird der Fußboden im Erdgeschoss erneuert: 60 mm PIR und 20 mm Trittschalldämmung unter einem neuen Estrich.",
       hinweis="Türen müssen gekürzt oder angepasst werden; Estrich braucht je Zentimeter etwa eine Woche Trocknungszeit.",
       detail="Türschwelle mit Höhenausgleich")
cellar(50, "kd3", "kdoben", "Dämmung von oben, druckfeste Dämmung", part="Kellerdecke aus Beton",
       before=CELLAR_CONCRETE,
       after=CELLAR_CONCRETE + [m("eps032", 80, note="druckfest"), m("trockenestrich", 25), m("parkett", 15)],
       costs=costs(("Belag vorbereiten", 5, 10), ("EPS 80 mm druckfest", 15, 25), ("Trockenestrich", 25, 40), ("neuer Belag", 40, 80), ("Türen anpassen", 5, 15)),
       kurz="Auf den vorhandenen Fußboden kommen 80 mm druckfeste EPS-Platten und ein Trockenestrich; die ausreichende Raumhöhe erlaubt den höheren Aufbau.",
       hinweis="Trockenestrich bringt keine Baufeuchte ein und ist sofort belegbar; Sockelleisten, Türen und Heizkörperanschlüsse anpassen.",
       detail="Randanschluss mit Dämmstreifen")
cellar(51, "kd4", "kdoben", "Dämmung von oben, nicht druckfeste Dämmung", part="Kellerdecke aus Beton",
       before=CELLAR_CONCRETE,
       after=CELLAR_CONCRETE + [m("mw035", 80, wood_share=0.12, note="zwischen Lagerhölzern"), m("dielen", 28)],
       costs=costs(("Lagerhölzer verlegen", 15, 25), ("Mineralwolle 80 mm", 10, 18), ("Dielenboden", 45, 80), ("Türen anpassen", 5, 15)),
       kurz="Auf die Decke werden Lagerhölzer mit 80 mm Mineralwolle dazwischen verlegt und mit einem Dielenboden geschlossen.",
       hinweis="Der Hohlraumboden darf nicht zu einer Luftströmung zwischen Räumen führen; die Dämmung muss lückenlos anliegen.",
       detail="Lagerholz mit Dämmung")
cellar(52, "kd5", "kdunten", "Dämmung von unten", part="Kappendecke",
       before=VAULT,
       after=[m("gipsfaser", 15), m("mw035", 100, wood_share=0.08, note="unterseitig, Unterkonstruktion")] + VAULT,
       costs=costs(("Unterkonstruktion unter den Trägern", 20, 35), ("Mineralwolle 100 mm", 15, 25), ("Gipsfaserplatten", 25, 35), ("Anschlüsse", 8, 15)),
       kurz="Unter dem Kappengewölbe wird eine ebene Unterkonstruktion mit 100 mm Mineralwolle und Gipsfaserplatten montiert.",
       hinweis="Die Stahlträger auf Rost prüfen und schützen, bevor sie hinter der Dämmung verschwinden.",
       detail="Stahlträger mit Korrosionsschutz")
cellar(76, "kd8", "kdflex", "Biegsame Dämmung", part="Kappendecke",
       before=VAULT,
       after=[m("flexdaemm", 30, note="der Gewölbeform folgend")] + VAULT,
       costs=costs(("Gewölbe reinigen", 5, 10), ("biegsame Dämmmatte 30 mm", 60, 90), ("Befestigung und Kaschierung", 15, 25)),
       kurz="Eine biegsame Aerogel-Dämmmatte von 30 mm folgt der Form der Gewölbekappen; der Keller verliert kaum Höhe.",
       hinweis="Die Matte nur auf trockenen Gewölben verwenden; Salzausblühungen deuten auf Feuchte hin, die zuerst beseitigt wird.",
       detail="Gewölbekappe mit Dämmmatte")
cellar(53, "kd6", "kdoben", "Dämmung von oben, druckfeste Dämmung", part="Kappendecke",
       before=VAULT,
       after=[m("kappendecke", 120), m("perlite", 100, note="statt Schlacke"), m("wf045", 60), m("trockenestrich", 25), m("parkett", 15)],
       costs=costs(("Dielen und Schüttung ausbauen", 25, 40), ("Perlite-Schüttung", 15, 25), ("Holzfaser 60 mm", 20, 30), ("Trockenestrich und Belag", 65, 110)),
       kurz="Die alte Schlackenschüttung wird gegen Perlite getauscht; darüber liegen 60 mm druckfeste Holzfaser und ein Trockenestrich.",
       hinweis="Alte Schlacke kann belastet sein; bei Verdacht eine Probe untersuchen lassen und die Entsorgung einplanen.",
       detail="Gewölbescheitel mit Schüttung")
cellar(54, "kd7", "kdoben", "Dämmung von oben, nicht druckfeste Dämmung", part="Kappendecke",
       before=VAULT,
       after=[m("kappendecke", 120), m("perlite", 100), m("mw035", 60, wood_share=0.12, note="zwischen Lagerhölzern"), m("dielen", 28)],
       costs=costs(("Dielen ausbauen", 15, 25), ("Perlite-Schüttung", 15, 25), ("Mineralwolle 60 mm", 10, 18), ("Dielen neu oder aufgearbeitet", 45, 80)),
       kurz="Nach dem Ausbau der Dielen wird die Schüttung erneuert und zwischen neuen Lagerhölzern 60 mm Mineralwolle eingelegt.",
       hinweis="Aufgearbeitete Altdielen erhalten den Charakter des Hauses; Nagellöcher und Fugen werden vor dem Verlegen geprüft.",
       detail="Lagerholz auf dem Gewölbe")

# ---------------------------------------------------------------- Decken gegen Außenluft (special measures)
SLAB_OUT = [m("parkett", 15), m("estrich", 45), m("trittschall", 20), m("stahlbeton", 180), m("aussenputz", 10, note="Unterseite")]
CANTILEVER = [m("fliesen", 20, note="Balkonbelag"), m("estrich", 40, note="Gefälleestrich"), m("stahlbeton", 160, note="durchlaufende Kragplatte")]


def special(num, mid, title, **facts):
    facts.setdefault("usym", "D")
    req = "GKo" if mid == "da2" else "GA"
    measure(num, mid, "special", title, req=req, **facts)


special(55, "da1", "außenseitige Dämmung", part="Decke über der Durchfahrt", surface="floor_out",
        before=SLAB_OUT,
        after=[m("parkett", 15), m("estrich", 45), m("trittschall", 20), m("stahlbeton", 180), m("mw035", 160, note="Lamellen, unterseitig"), m("oberputz", 10, note="Putzträgerplatte")],
        costs=costs(("Gerüst in der Durchfahrt 2)", 10, 18), ("Mineralwolle-Lamellen 160 mm geklebt und gedübelt", 45, 70), ("Armierung und Putz", 30, 45), ("Randabschlüsse", 10, 20)),
        kurz="Die Decke über der offenen Durchfahrt erhält unterseitig 160 mm nicht brennbare Mineralwolle-Lamellen mit Putz.",
        hinweis="Über Durchfahrten ist nicht brennbare Dämmung (Baustoffklasse A) vorgeschrieben; die Durchfahrtshöhe für Feuerwehr und Lieferverkehr prüfen.",
        detail="Deckenrand an der Außenwand",
        einleitung="Decken über Durchfahrten, Erkern oder offenen Stellplätzen grenzen nach unten an Außenluft. Sie sind oft ungedämmt und machen die Räume darüber fußkalt.",
        konstruktiv="Die Dämmung wird unter die Stahlbetondecke geklebt und zusätzlich gedübelt. An den Rändern zur Außenwand wird sie an eine vorhandene oder neue Fassadendämmung angeschlossen.",
        bauphysik="Mit der außenseitigen Dämmung liegt die Decke im warmen Bereich; Tauwasser ist nicht zu erwarten. Die Oberflächentemperatur des Fußbodens steigt im Winter um etwa 4 bis 5 K.")
special(56, "da2", "Fußbodendämmung (von innen)", part="Decke über der Durchfahrt", surface="floor_out",
        before=SLAB_OUT,
        after=[m("parkett", 15), m("estrich", 45), m("pur024", 80), m("dampfbremse", 1, note="Abdichtung als Dampfbremse"), m("stahlbeton", 180), m("aussenputz", 10)],
        costs=costs(("Fußboden und Estrich abbrechen", 30, 50), ("Dampfbremse", 8, 12), ("PIR 80 mm", 25, 38), ("Estrich und Belag neu", 70, 120)),
        kurz="Wo die Unterseite nicht verändert werden darf, wird der Fußbodenaufbau erneuert: 80 mm PIR-Dämmung unter einem neuen Estrich.",
        hinweis="Die Stahlbetondecke bleibt kalt; die Randbereiche an den Außenwänden sind Wärmebrücken und brauchen eine sorgfältige Planung.",
        detail="Randfuge am Estrich",
        einleitung="Lässt sich die Unterseite einer Decke gegen Außenluft nicht dämmen, etwa wegen einer Stuckdecke in der Durchfahrt oder des Denkmalschutzes, bleibt die Dämmung im Fußbodenaufbau.",
        konstruktiv="Der alte Estrich wird ausgebaut. Auf der Betondecke werden Dampfbremse, 80 mm PIR-Platten und ein neuer Estrich eingebaut; Türen und Anschlüsse werden angepasst.",
        bauphysik="Die Dampfbremse auf der warmen Seite verhindert Tauwasser in der Dämmung. Die kalte Betondecke bindet an die Außenwände an; dort bleibt eine Wärmebrücke, die mit einem Dämmkeil gemindert wird.")
special(57, "ad1", "Dämmung der Kragplatten", part="auskragende Balkonplatte", surface="floor_out",
        before=CANTILEVER,
        after=[m("fliesen", 20), m("estrich", 40), m("pur024", 60, note="oberseitig"), m("stahlbeton", 160), m("mw035", 80, note="unterseitig und stirnseitig")],
        costs=costs(("Balkonbelag abbrechen", 30, 50), ("Dämmung oberseitig 60 mm mit Abdichtung", 90, 130), ("Dämmung unterseitig und stirnseitig 80 mm", 65, 95), ("Geländer neu befestigen", 40, 70)),
        kurz="Die durchlaufende Balkonplatte wird ringsum eingepackt: oben 60 mm PIR unter neuem Belag, unten und stirnseitig 80 mm Mineralwolle.",
        hinweis="Das Einpacken mindert die Wärmebrücke nur; die Türschwelle wird höher und das Geländer muss neu befestigt werden.",
        detail="Balkonanschluss mit eingepackter Kragplatte",
        einleitung="Durchlaufende Balkon- und Loggiaplatten leiten Wärme aus der Geschossdecke nach außen. Bleibt die Fassade außen gedämmt, wird die Kragplatte ringsum eingepackt.",
        konstruktiv="Oberseitig wird die Dämmung unter einem neuen Gefälleestrich mit Abdichtung eingebaut, unterseitig und an der Stirn als Platten geklebt und gedübelt. Die Geländerbefestigung wird thermisch getrennt ausgeführt.",
        bauphysik="Die Temperatur an der Deckenkante innen steigt von etwa 11 °C auf rund 15 °C (Außentemperatur -5 °C); damit sinkt das Schimmelrisiko an der Deckenkante deutlich.")
special(58, "ad2", "Dämmung von Kragplatte und Geschossdecke", part="auskragende Balkonplatte bei Innendämmung", surface="floor_out",
        before=CANTILEVER,
        after=[m("fliesen", 20), m("estrich", 40), m("pur024", 40), m("stahlbeton", 160), m("mw035", 60, note="unterseitig"), m("mineraldaemm", 40, note="Flankendämmung innen an der Decke")],
        costs=costs(("Dämmung Kragplatte ringsum", 140, 210), ("Flankendämmung innen an Decke und Boden, 60 cm breit", 45, 70), ("Anpassung Innenausbau", 20, 40)),
        kurz="Bei innen gedämmter Außenwand wird zusätzlich zur Kragplatte die Geschossdecke innen auf 60 cm Breite mit Dämmkeilen gedämmt.",
        hinweis="Die Flankendämmung innen ist sichtbar; Keile oder Deckenfriese gestalterisch einplanen.",
        detail="Flankendämmkeil an Decke und Wand",
        einleitung="Wird die Außenwand von innen gedämmt, bleibt die Geschossdecke ungedämmt bis in die Kragplatte. Hier wird Kragplatte und Decke gemeinsam behandelt.",
        konstruktiv="Die Kragplatte wird außen eingepackt; innen werden an Decke und Fußboden Dämmkeile oder Dämmstreifen entlang der Außenwand angebracht.",
        bauphysik="Ohne Flankendämmung fällt die Oberflächentemperatur an der Deckeneinbindung unter 12,6 °C (Schimmelgrenze nach DIN 4108-2); mit Flankendämmung bleibt sie darüber.")
special(59, "ad3", "Einhausung", part="Balkon mit Einhausung", surface="floor_out",
        before=CANTILEVER,
        after=[m("fliesen", 20), m("estrich", 40), m("stahlbeton", 160), m("mw035", 160, note="Bodenplatte der Einhausung unterseitig")],
        costs=costs(("Verglasung der Loggia 3-fach", 550, 850), ("Brüstung gedämmt", 120, 180), ("Dämmung der Bodenplatte unterseitig 160 mm", 70, 100)),
        kurz="Der Balkon wird zu einem gedämmten Wintergarten eingehaust; die Kragplatte liegt danach innerhalb der thermischen Hülle.",
        hinweis="Eine Einhausung ändert das Erscheinungsbild und braucht in der Regel eine Baugenehmigung; im Mehrfamilienhaus die Gemeinschaft beteiligen.",
        detail="Fußpunkt der Einhausung",
        einleitung="Wo das Erscheinungsbild geändert werden darf, kann ein Balkon eingehaust werden. Die Wärmebrücke der Kragplatte verschwindet, weil die Platte in den beheizten Bereich rückt.",
        konstruktiv="Eine wärmegedämmte Pfosten-Riegel-Konstruktion mit Dreifachverglasung wird auf der Kragplatte errichtet; die Platte wird unterseitig gedämmt und an die Fassadendämmung angeschlossen.",
        bauphysik="Die Einhausung muss luftdicht an Fassade und Decke anschließen und gelüftet werden können, sonst fällt an der Verglasung Tauwasser aus.")
special(60, "ad4", "Abriss der Kragplatte, thermisch entkoppelter Neuaufbau", part="Balkon", surface="floor_out",
        before=CANTILEVER,
        after=[m("fliesen", 20, note="neuer Balkon"), m("stahlbeton", 140, note="vorgestellter Balkon auf Stützen"), m("mw035", 160, note="Fassadendämmung durchlaufend")],
        costs=costs(("Abbruch der Kragplatte", 90, 150), ("vorgestellter Stahl- oder Betonbalkon", 450, 750), ("Fassadendämmung im Anschluss", 70, 110), ("Tür und Brüstung anpassen", 40, 80)),
        kurz="Die alte Kragplatte wird abgetrennt; ein neuer vorgestellter Balkon auf eigenen Stützen steht vor der durchgehenden Fassadendämmung.",
        hinweis="Der Abbruch braucht statische Planung; die Bewehrung der Decke wird verändert und der Schnitt luftdicht geschlossen.",
        detail="Schnittkante mit durchlaufender Dämmung",
        einleitung="Ist die Kragplatte schadhaft (Betonabplatzungen, korrodierte Bewehrung), ist ihr Abbruch und ein thermisch getrennter Neubau die beste Lösung.",
        konstruktiv="Die Platte wird an der Fassade abgesägt, die Deckenkante gedämmt und die Fassadendämmung geschlossen. Der neue Balkon steht auf eigenen Stützen oder hängt an Isokorb-Anschlüssen.",
        bauphysik="Die Wärmebrücke entfällt nahezu vollständig; der Wärmebrückenverlustkoeffizient sinkt von etwa 0,50 auf unter 0,10 W/(m·K).")

# ---------------------------------------------------------------- Erdberührte Bauteile
CELLAR_WALL = [m("kalkputz", 15), m("bruchstein", 500, note="Kelleraußenwand")]
OLD_FLOOR = [m("schotter", 150), m("magerbeton", 100), m("estrich", 40), m("fliesen", 15)]


def ground(num, mid, family, title, **facts):
    req = "GKo" if mid in ("ebb2", "ebb3") else "GE"
    measure(num, mid, family, title, usym="G", req=req, **facts)


ground(61, "ebw1", "perimeter", "Perimeterdämmung", part="Kelleraußenwand", surface="ground_wall",
       before=[m("kalkputz", 15), m("hlz", 365, note="Kelleraußenwand"), m("aussenputz", 15, note="Sperrputz, rissig")],
       after=[m("kalkputz", 15), m("hlz", 365), m("perimeterabdichtung", 4), m("xps035", 140, note="Perimeterdämmung"), m("noppenbahn", 8)],
       costs=costs(("Erdaushub und Wiederverfüllung", 60, 110), ("Untergrund reinigen, Abdichtung", 45, 70), ("XPS-Perimeterdämmung 140 mm", 35, 55),
                   ("Noppenbahn und Drainage", 25, 45)),
       kurz="Die Kelleraußenwand wird freigelegt, neu abgedichtet und mit 140 mm XPS-Perimeterdämmung und Noppenbahn geschützt.",
       hinweis="Die Arbeiten lohnen besonders, wenn ohnehin abgedichtet oder drainiert werden muss; Grundwasser und Bodenart vorher klären.",
       detail="Sockel mit Übergang zur Fassadendämmung")
ground(62, "ebw2", "kwinnen", "Innendämmung", part="Kelleraußenwand", surface="ground_wall",
       before=CELLAR_WALL,
       after=[m("kalkputz", 10, note="Glätte"), m("mineraldaemm", 80, note="Mineraldämmplatte"), m("kalkputz", 15), m("bruchstein", 500)],
       costs=costs(("Altputz prüfen, lose Teile entfernen", 10, 20), ("Mineraldämmplatten 80 mm", 55, 80), ("Kalkglätte", 15, 25), ("Laibungen und Deckenanschluss", 15, 30)),
       kurz="Die trockene Bruchstein-Kellerwand eines beheizten Kellers erhält innen 80 mm diffusionsoffene Mineraldämmplatten mit Kalkputz.",
       hinweis="Nur bei intakter Abdichtung und trockener Wand; vorher die Wandfeuchte messen (Darr-Methode oder kalibrierte Messung).",
       detail="Deckenanschluss mit Flankendämmung")
ground(63, "ebb1", "bodenneu", "Erneuerung des Fußbodenaufbaus mit Abdichtung und Wärmedämmung", part="Bodenplatte", surface="ground_floor",
       before=[m("lehmschlag", 100, note="Lehmstampfboden"), m("dielen", 24, note="auf Lagerhölzern")],
       after=[m("glasschaum", 200, note="unter der Platte"), m("magerbeton", 100, note="Bodenplatte neu"), m("bodenabdichtung", 5), m("xps035", 60), m("estrich", 50), m("fliesen", 15)],
       costs=costs(("Ausbau des alten Fußbodens und Aushub", 45, 70), ("Schaumglasschotter 200 mm", 35, 55), ("Bodenplatte und Abdichtung", 55, 85),
                   ("XPS 60 mm und Estrich", 45, 65), ("Bodenbelag", 40, 80)),
       kurz="Der historische Boden ohne Abdichtung wird ausgebaut; auf Schaumglasschotter entstehen eine neue Bodenplatte mit Abdichtung, Dämmung und Estrich.",
       hinweis="Schaumglasschotter dämmt und wirkt kapillarbrechend; Tragfähigkeit und Höhenlage an den Türen vorher festlegen.",
       detail="Wandsockel mit Abdichtungsanschluss")
ground(64, "ebb2", "bodenauf", "zusätzlicher Fußbodenaufbau", part="Bodenplatte", surface="ground_floor",
       before=OLD_FLOOR,
       after=OLD_FLOOR + [m("pur024", 40), m("trockenestrich", 25), m("parkett", 15)],
       costs=costs(("Untergrund vorbereiten", 5, 10), ("PIR 40 mm", 15, 25), ("Trockenestrich", 25, 40), ("Belag", 40, 80), ("Türen anpassen", 5, 15)),
       kurz="Auf den vorhandenen Boden mit intakter Abdichtung kommen 40 mm PIR-Dämmung, Trockenestrich und ein neuer Belag.",
       hinweis="Die Raumhöhe sinkt um rund 8 cm; Türen, Treppenstufen und Heizkörper werden angepasst.",
       detail="Treppenantritt mit Aufbauhöhe")
ground(65, "ebb3", "bodenneu", "Erneuerung des Fußbodenaufbaus", part="Bodenplatte", surface="ground_floor",
       before=OLD_FLOOR,
       after=OLD_FLOOR[:2] + [m("bodenabdichtung", 5, note="Bestand"), m("pur024", 80), m("trittschall", 20), m("estrich", 50), m("fliesen", 15)],
       costs=costs(("Belag und Estrich abbrechen", 30, 50), ("PIR 80 mm", 25, 38), ("Trittschalldämmung", 8, 12), ("Estrich neu", 25, 40), ("Belag", 40, 80)),
       kurz="Estrich und Belag werden ausgebaut; auf der Betonplatte entsteht ein neuer Aufbau mit 80 mm PIR und schwimmendem Estrich.",
       hinweis="Ein neuer Estrich bietet die Gelegenheit für eine Fußbodenheizung, die gut mit einer Wärmepumpe zusammenarbeitet.",
       detail="Randdämmstreifen am Estrich")

# ---------------------------------------------------------------- Fenster und Türen
def window(num, mid, title, *, u_before, u_after, frame, panes, req="W", usym="W", area="Fensterfläche", **facts):
    measure(num, mid, "fenster", title, part="Fenster" if usym == "W" else "Tür", kind="window", usym=usym, req=req,
            u_before=u_before, u_after=u_after, frame=frame, panes=panes, area=area, **facts)


window(77, "f1pvc", "Neue Fenster Zweifach-Wärmeschutzverglasung PVC", u_before=2.8, u_after=1.2, frame="Kunststoff, 5 Kammern", panes=2,
       old="Holzfenster mit Isolierverglasung von 1978", g="0,60",
       costs=costs(("Ausbau und Entsorgung der Altfenster", 40, 70), ("Kunststofffenster 2-fach, Uw 1,2", 300, 420), ("Montage nach RAL mit Dichtbändern", 80, 130),
                   ("Fensterbänke innen und außen", 40, 70), ("Beiputzarbeiten", 30, 50)),
       kurz="Die Holzfenster mit alter Isolierverglasung werden gegen Kunststofffenster mit Zweifach-Wärmeschutzverglasung (UW = 1,2 W/(m²K)) getauscht.",
       hinweis="Zweifachverglasung erfüllt die GEG-Anforderung, aber nicht die Förderanforderung der BEG (UW höchstens 0,95 W/(m²K)); Dreifachverglasung ist meist nur wenig teurer.",
       detail="Fensteranschluss mit Kompriband")
window(78, "f2holz", "Neue Fenster Zweifach-Wärmeschutzverglasung Holz", u_before=2.8, u_after=1.3, frame="Holz, Kiefer 68 mm", panes=2,
       old="Holzfenster mit Isolierverglasung von 1975", g="0,60",
       costs=costs(("Ausbau der Altfenster", 40, 70), ("Holzfenster IV 68, 2-fach", 380, 520), ("Montage nach RAL", 80, 130), ("Fensterbänke", 40, 70), ("Anstrich und Beiputz", 35, 60)),
       kurz="Neue Holzfenster mit 68 mm Profil und Zweifach-Wärmeschutzverglasung (UW = 1,3 W/(m²K)) ersetzen die undichten Altfenster.",
       hinweis="Holzfenster brauchen alle 5 bis 8 Jahre einen Pflegeanstrich; das 68-mm-Profil ist für Dreifachglas meist zu schwach.",
       detail="Holzprofil IV 68 im Schnitt")
window(79, "f3", "Neue Fenster Dreifach-Wärmeschutzverglasung", u_before=2.8, u_after=0.9, frame="Kunststoff, 6 Kammern mit Stahlaussteifung", panes=3,
       old="Kunststofffenster mit Isolierverglasung von 1985", g="0,50",
       costs=costs(("Ausbau der Altfenster", 40, 70), ("Fenster 3-fach, Uw 0,9", 380, 560), ("Montage nach RAL, luftdicht", 90, 140), ("Fensterbänke", 40, 70), ("Beiputz", 30, 50)),
       kurz="Fenster mit Dreifach-Wärmeschutzverglasung und warmer Kante erreichen UW = 0,9 W/(m²K) und erfüllen damit die Förderanforderung der BEG.",
       hinweis="Fenster möglichst in die Dämmebene setzen oder die Laibung überdämmen; nach dem Einbau steigt die Bedeutung des Lüftens (Lüftungskonzept nach DIN 1946-6).",
       detail="Fensterlaibung mit Überdämmung")
window(80, "f4daem", "Neue Fenster Dreifach-Wärmeschutzverglasung Dämmrahmen", u_before=2.8, u_after=0.75, frame="Holz-Aluminium mit Dämmkern", panes=3,
       old="Holzfenster mit Isolierverglasung von 1980", g="0,52",
       costs=costs(("Ausbau der Altfenster", 40, 70), ("Holz-Alu-Fenster mit Dämmrahmen", 600, 850), ("Montage in der Dämmebene mit Konsolen", 120, 180),
                   ("Fensterbänke", 40, 70), ("Laibungsdämmung", 40, 60)),
       kurz="Holz-Aluminium-Fenster mit gedämmtem Rahmen und Dreifachverglasung erreichen UW = 0,75 W/(m²K) (Passivhausniveau).",
       hinweis="Die Fenster entfalten ihre Wirkung erst in der Dämmebene einer gedämmten Fassade; Montagekonsolen einplanen.",
       detail="Fenster auf Montagekonsole in der Dämmebene")
window(81, "f5", "Wärmeschutzverglasung in bestehenden Holzrahmen", u_before=2.7, u_after=1.4, frame="Holz, Bestand, aufgearbeitet", panes=2,
       old="Holzfenster mit Einfachglas in gutem Zustand", g="0,62",
       costs=costs(("Aufarbeitung der Rahmen", 90, 150), ("Falz ausfräsen, neue Dichtungen", 60, 100), ("Wärmeschutzglas 2-fach", 120, 180), ("Anstrich", 40, 70)),
       kurz="Die erhaltenswerten Holzrahmen werden aufgearbeitet, der Falz verbreitert und eine schlanke Wärmeschutz-Isolierverglasung eingesetzt.",
       hinweis="Die Flügel müssen das höhere Glasgewicht tragen; Beschläge und Bänder werden geprüft und gegebenenfalls ersetzt.",
       detail="Glasfalz mit neuer Dichtung")
window(82, "f6um", "Kastenfenster - Umverglasung innen", u_before=2.4, u_after=1.3, frame="Holz-Kastenfenster", panes=2,
       old="Kastenfenster mit zwei Einfachscheiben", g="0,58",
       costs=costs(("Innenflügel aufarbeiten", 90, 140), ("Wärmeschutzglas im Innenflügel", 120, 180), ("Dichtungen innen", 30, 50), ("Anstrich", 40, 70)),
       kurz="Beim Kastenfenster erhält der Innenflügel eine Wärmeschutzverglasung und umlaufende Dichtungen; der Außenflügel bleibt als Wetterschutz.",
       hinweis="Innen dicht, außen offener: so bleibt der Kastenzwischenraum trocken und beschlägt nicht.",
       detail="Kastenfenster im Schnitt")
window(83, "f7nach", "Kastenfenster - Nachrüstung innen", u_before=4.8, u_after=1.5, frame="Einfachfenster mit neuem Innenfenster", panes=3,
       old="Einfachfenster mit Einfachglas", g="0,55",
       costs=costs(("Innenfenster mit Wärmeschutzglas", 280, 420), ("Montage in der Laibung", 60, 100), ("Laibung anpassen", 30, 60)),
       kurz="Hinter das Einfachfenster wird ein zweites Fenster mit Wärmeschutzglas gesetzt; so entsteht ein Kastenfenster.",
       hinweis="Das innere Fenster muss dichter sein als das äußere; Lüftungsschlitze außen verhindern Tauwasser im Zwischenraum.",
       detail="Nachgerüstetes Innenfenster")
window(86, "f8", "Dachfenster", u_before=2.6, u_after=1.0, frame="Holz, Kunststoff beschichtet", panes=3, req="WD",
       old="Dachfenster von 1990 mit Isolierglas", g="0,48",
       costs=costs(("Ausbau und Eindeckrahmen", 120, 180), ("Dachfenster 3-fach", 650, 900), ("Dämm- und Anschlussset", 90, 140), ("Innenfutter", 70, 120)),
       kurz="Das alte Dachfenster wird gegen ein Dreifach-Dachfenster (UW = 1,0 W/(m²K)) mit Dämmrahmen und Anschlussschürze getauscht.",
       hinweis="Der Dämmrahmen und die Dampfbremsschürze sind wichtiger als das Glas: nur so bleibt die Laibung warm und trocken.",
       detail="Dachfenster mit Dämmrahmen")
window(87, "f9", "Außentür", u_before=3.0, u_after=1.1, frame="Holz-Aluminium, 90 mm", panes=0, req="TD", usym="D", area="Türfläche",
       old="Haustür aus Holz mit Einfachglas", g="–",
       costs=costs(("Ausbau der alten Tür", 60, 100), ("Haustür gedämmt, Ud 1,1", 1100, 1900), ("Montage mit Schwellenanschluss", 150, 250), ("Beiputz", 40, 70)),
       kurz="Die alte Haustür wird gegen eine gedämmte Tür mit dreifacher Dichtung und thermisch getrennter Schwelle (UD = 1,1 W/(m²K)) getauscht.",
       hinweis="Mehrfachverriegelung und geprüfter Einbruchschutz (RC 2) können im selben Zug mitgefördert werden.",
       detail="Türschwelle thermisch getrennt")
window(88, "f10", "Kellertreppentür", u_before=3.5, u_after=1.6, frame="Holz mit Dämmeinlage", panes=0, req="TD", usym="D", area="Türfläche",
       old="ungedämmte Holztür zum Keller ohne Dichtung", g="–",
       costs=costs(("Ausbau der alten Tür", 40, 70), ("gedämmte Tür mit Dichtung und Absenkdichtung", 500, 800), ("Montage", 80, 140)),
       kurz="Die Tür zum unbeheizten Kellerabgang wird durch eine gedämmte, umlaufend gedichtete Tür mit Absenkdichtung ersetzt.",
       hinweis="Eine dichte Kellertür verhindert, dass warme Raumluft in den kalten Keller strömt und dort Tauwasser bildet.",
       detail="Absenkdichtung im Türblatt")

# ---------------------------------------------------------------- Gebäudetechnik
def service(num, mid, title, *, scheme, ur_before, ur_after, **facts):
    measure(num, mid, "technik", title, part="Anlagentechnik", kind="service", usym="R", req=None,
            scheme=scheme, u_before=ur_before, u_after=ur_after, **facts)


service(66, "ab1", "Niedertemperaturkessel", scheme="boiler", ur_before=0.60, ur_after=0.20,
        old="Konstanttemperaturkessel von 1988, 28 kW", new="Niedertemperaturkessel 18 kW mit witterungsgeführter Regelung",
        costs=costs(("Kessel und Regelung", 50, 70), ("Abgasanlage anpassen", 10, 20), ("Dämmung der Verteilleitungen", 5, 10), ("Inbetriebnahme", 3, 6)),
        kurz="Ein veralteter Konstanttemperaturkessel wird durch einen kleineren Niedertemperaturkessel mit witterungsgeführter Regelung ersetzt.",
        hinweis="Nach GEG dürfen neu eingebaute Heizungen nach Ablauf der Fristen der kommunalen Wärmeplanung nur noch mit mindestens 65 % erneuerbarer Energie betrieben werden; ein Niedertemperaturkessel ist nur noch als Übergangslösung denkbar.",
        detail="Kessel mit Abgasanlage")
service(67, "ab2", "Brennwertkessel", scheme="boiler", ur_before=0.60, ur_after=0.20,
        old="Niedertemperaturkessel von 1995, 24 kW", new="Gas-Brennwertkessel 14 kW, modulierend",
        costs=costs(("Brennwertgerät und Regelung", 50, 75), ("Abgasleitung im Schornstein", 15, 25), ("Kondensatableitung", 2, 4), ("Hydraulischer Abgleich", 5, 10)),
        kurz="Ein Gas-Brennwertkessel nutzt die Wärme im Abgas und arbeitet mit niedrigen Rücklauftemperaturen deutlich effizienter als ein alter Kessel.",
        hinweis="Vor dem Einbau ist eine Beratung nach GEG § 71 Absatz 11 vorgeschrieben; ab 2029 steigt der Pflichtanteil an Biomethan schrittweise (15 %, 30 %, 60 %).",
        detail="Brennwertgerät mit Abgasführung")
service(68, "ab3", "Holz-Pelletkessel", scheme="pellet", ur_before=0.60, ur_after=0.20,
        old="Ölkessel von 1992, 25 kW, mit Tanklager", new="Pelletkessel 15 kW mit Pufferspeicher 800 l und Gewebesilo",
        costs=costs(("Pelletkessel mit Austragung", 90, 130), ("Gewebesilo und Befüllleitung", 15, 25), ("Pufferspeicher", 12, 20), ("Öltank ausbauen", 10, 20), ("Schornstein", 10, 25)),
        kurz="Der Ölkessel wird durch einen Pelletkessel mit Pufferspeicher ersetzt; die Pellets lagern im früheren Tankraum.",
        hinweis="Für die BEG-Förderung ist ein Pufferspeicher und ein Staubabscheider (Feinstaub höchstens 2,5 mg/m³) nötig; der Lagerraum braucht etwa 1 m² je kW.",
        detail="Pelletlager mit Schrägboden")
service(69, "ab4", "Wärmepumpe", scheme="heatpump", ur_before=0.60, ur_after=0.20,
        old="Gaskessel von 1998, 24 kW, Heizkörper", new="Luft-Wasser-Wärmepumpe 9 kW mit Propan als Kältemittel",
        costs=costs(("Wärmepumpe mit Außeneinheit", 110, 160), ("Speicher und Hydraulik", 20, 35), ("Austausch einzelner Heizkörper", 10, 25), ("Elektroanschluss", 5, 10), ("Fundament und Schallschutz", 5, 10)),
        kurz="Eine Luft-Wasser-Wärmepumpe mit natürlichem Kältemittel ersetzt den Gaskessel; einzelne Heizkörper werden vergrößert, damit 50 °C Vorlauf reichen.",
        hinweis="Die Jahresarbeitszahl muss mindestens 3,0 erreichen; eine raumweise Heizlastberechnung nach DIN EN 12831 zeigt, welche Heizkörper zu klein sind.",
        detail="Außeneinheit mit Schallabstand")
service(70, "ab5", "Thermische Solaranlage", scheme="solar", ur_before=0.60, ur_after=0.20,
        old="Warmwasser allein über den Kessel", new="Flachkollektoren 6 m² mit bivalentem Speicher 300 l",
        costs=costs(("Kollektoren und Montage", 35, 55), ("Solarspeicher bivalent", 15, 25), ("Solarstation und Leitungen", 10, 18), ("Regelung", 3, 6)),
        kurz="Sechs Quadratmeter Flachkollektoren auf dem Süddach decken rund 60 % des Warmwasserbedarfs eines Vierpersonenhaushalts.",
        hinweis="Die Solarleitungen im Dach und Keller sind besonders gut zu dämmen (UV- und temperaturbeständig); der Kessel bleibt im Sommer meist aus.",
        detail="Kollektor mit Dachdurchführung")
service(71, "ab6", "Zentrale Lüftungsanlage mit WRG", scheme="ventilation", ur_before=0.60, ur_after=0.25,
        old="Fensterlüftung", new="zentrales Lüftungsgerät mit 85 % Wärmerückgewinnung",
        costs=costs(("Lüftungsgerät mit Wärmetauscher", 35, 55), ("Luftleitungen und Schalldämpfer", 40, 65), ("Ventile und Einregulierung", 10, 18), ("Deckenbekleidung", 10, 20)),
        kurz="Ein zentrales Lüftungsgerät führt verbrauchte Luft aus Küche und Bad ab und gewinnt dabei 85 % der Wärme für die Zuluft in Wohn- und Schlafräumen zurück.",
        hinweis="Die Anlage lohnt erst in einer luftdichten Hülle (n50 höchstens 1,5 je Stunde); Filterwechsel zweimal im Jahr einplanen.",
        detail="Lüftungsgerät mit Kanälen")
service(72, "ab7", "BHKW", scheme="chp", ur_before=0.60, ur_after=0.20,
        old="Gaskessel im Mehrfamilienhaus, 60 kW", new="Mini-BHKW 5 kWel/12 kWth mit Spitzenlastkessel",
        costs=costs(("BHKW-Modul", 40, 65), ("Spitzenlastkessel", 15, 25), ("Pufferspeicher", 8, 14), ("Elektroanschluss und Zähler", 5, 10)),
        kurz="Ein Mini-Blockheizkraftwerk erzeugt Wärme und Strom zugleich; es deckt die Grundlast eines Mehrfamilienhauses, ein Kessel die Spitzen.",
        hinweis="Ein BHKW rechnet sich mit mindestens 5000 Betriebsstunden im Jahr und hohem Eigenstromverbrauch; mit Erdgas betrieben zählt es nicht als erneuerbar.",
        detail="BHKW mit Pufferspeicher")
service(73, "ab8", "Hydraulischer Abgleich", scheme="balancing", ur_before=0.60, ur_after=0.20,
        old="Heizkörper ohne voreinstellbare Ventile", new="voreinstellbare Thermostatventile und Hocheffizienzpumpe",
        costs=costs(("Heizlastberechnung", 2, 4), ("Thermostatventile voreinstellbar", 3, 6), ("Hocheffizienzpumpe", 2, 3), ("Einstellung und Protokoll", 2, 3)),
        kurz="Jeder Heizkörper erhält genau die Wassermenge, die er braucht: voreinstellbare Ventile, eine neue Pumpe und eine abgesenkte Vorlauftemperatur.",
        hinweis="Der Abgleich nach Verfahren B (raumweise Heizlast) ist Voraussetzung für jede BEG-Förderung an der Heizung; das Protokoll aufbewahren.",
        detail="Thermostatventil mit Voreinstellung")
service(84, "ab9", "Photovoltaikanlage", scheme="pv", ur_before=0.60, ur_after=0.60,
        old="Strombezug ausschließlich aus dem Netz", new="PV-Anlage 9,6 kWp mit Batteriespeicher 8 kWh",
        costs=costs(("Module und Unterkonstruktion", 120, 170), ("Wechselrichter", 20, 35), ("Batteriespeicher", 45, 70), ("Elektroinstallation und Zähler", 15, 25)),
        kurz="Eine Photovoltaikanlage mit 9,6 kWp auf dem Süd-West-Dach erzeugt rund 9000 kWh Strom im Jahr; mit Speicher werden etwa 60 % selbst genutzt.",
        hinweis="Vorher die Dachsanierung klären: Module erst nach der Dämmung und Neueindeckung montieren. Die Kombination mit einer Wärmepumpe erhöht den Eigenverbrauch.",
        detail="Moduldurchführung mit Kabel")
service(85, "ab10", "Abluftanlage", scheme="exhaust", ur_before=0.60, ur_after=0.60,
        old="Fensterlüftung, Bad ohne Fenster", new="zentrale Abluftanlage mit feuchtegeführter Regelung",
        costs=costs(("Abluftventilator zentral", 10, 18), ("Abluftleitungen", 15, 25), ("Außenluftdurchlässe in den Wohnräumen", 8, 15), ("Einregulierung", 3, 6)),
        kurz="Ein zentraler Ventilator saugt feuchte Luft aus Bad, WC und Küche ab; frische Luft strömt über Außenluftdurchlässe in den Wohnräumen nach.",
        hinweis="Eine Abluftanlage sichert den Feuchteschutz nach DIN 1946-6 kostengünstig, gewinnt aber keine Wärme zurück; mit einer Abluftwärmepumpe lässt sich das ändern.",
        detail="Außenluftdurchlass im Fensterrahmen")

MEASURES.sort(key=lambda x: x["num"])
