#!/usr/bin/env python3
"""The interactive page in a real browser: Debian's chromium, headless,
driven through chromedriver by selenium, with the network cut.

  page_navigateur.py PORKCHOP DOSSIER

Writes the README's window as a page and a CSV into DOSSIER, opens the page
from the disk offline, checks that no request leaves it, hovers three cells
and compares their tooltips with the CSV's rows of the same dates, pins a
minimum (panel values, two orbits and an arc whose ends are the bodies'
places), moves the pinned cell with the arrows, runs the command the page
gives for the cell, hides a family, and takes screenshots at 1280×800 and
600×800 (not blank, panel beside then under the chart). Exit 77 (skipped)
when chromium, chromedriver or selenium is missing."""
import csv
import json
import math
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SAUTE = 77

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError:
    print("SKIP: python3-selenium manque (apt-get install python3-selenium)")
    sys.exit(SAUTE)

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
PILOTE = "/usr/bin/chromedriver" if os.path.exists("/usr/bin/chromedriver") else shutil.which("chromedriver")
if not CHROMIUM or not PILOTE:
    print("SKIP: chromium ou chromium-driver manque (apt-get install chromium chromium-driver)")
    sys.exit(SAUTE)

porkchop, dossier = sys.argv[1], sys.argv[2]
os.makedirs(dossier, exist_ok=True)
echecs = []


def verifier(condition, message):
    if not condition:
        echecs.append(message)
        print("FAIL " + message)
    return condition


# The README's window.
page = os.path.join(dossier, "mars2026.html")
table = os.path.join(dossier, "mars2026.csv")
sortie = subprocess.run([porkchop, "Terre", "Mars", "--depart", "2026-09-01/2027-01-31", "--duree", "100/500",
                         "--page", page, "--csv", table], capture_output=True, text=True)
if sortie.returncode != 0:
    print("FAIL porkchop --page : " + sortie.stderr)
    sys.exit(1)
taille = os.path.getsize(page)
print(f"page : {taille} octets")
verifier(taille < 5_000_000, f"la page fait {taille} octets, 5 Mo au plus attendus")

with open(table, newline="") as f:
    lignes = list(csv.DictReader(f))
rangees = {(r["depart_utc"], r["arrivee_utc"], r["type"], r["tours"], r["solution"]): r for r in lignes}


def lire_png(chemin):
    """Pixels of an 8-bit RGB or RGBA PNG, as rows of bytes (filters undone)."""
    with open(chemin, "rb") as f:
        octets = f.read()
    k, donnees, largeur, hauteur, canaux = 8, b"", 0, 0, 0
    while k < len(octets):
        n, genre = struct.unpack(">I4s", octets[k:k + 8])
        morceau = octets[k + 8:k + 8 + n]
        if genre == b"IHDR":
            largeur, hauteur, profondeur, couleur = struct.unpack(">IIBB", morceau[:10])
            assert profondeur == 8 and couleur in (2, 6), "PNG 8 bits RGB ou RGBA attendu"
            canaux = 3 if couleur == 2 else 4
        elif genre == b"IDAT":
            donnees += morceau
        k += 12 + n
    brut, pas, rangs, precedent = zlib.decompress(donnees), largeur * canaux, [], bytearray(largeur * canaux)
    for y in range(hauteur):
        filtre, ligne = brut[y * (pas + 1)], bytearray(brut[y * (pas + 1) + 1:(y + 1) * (pas + 1)])
        for x in range(pas):
            a = ligne[x - canaux] if x >= canaux else 0
            b = precedent[x]
            c = precedent[x - canaux] if x >= canaux else 0
            if filtre == 1: ligne[x] = (ligne[x] + a) & 255
            elif filtre == 2: ligne[x] = (ligne[x] + b) & 255
            elif filtre == 3: ligne[x] = (ligne[x] + (a + b) // 2) & 255
            elif filtre == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                ligne[x] = (ligne[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rangs.append(ligne)
        precedent = ligne
    return largeur, hauteur, canaux, rangs


def variance_luminance(chemin):
    """Variance of the pixels' grey level (0-255) over the screenshot."""
    largeur, hauteur, canaux, rangs = lire_png(chemin)
    somme = somme2 = n = 0
    for ligne in rangs[::2]:
        for x in range(0, largeur * canaux, canaux * 2):
            g = (ligne[x] + ligne[x + 1] + ligne[x + 2]) / 3
            somme += g; somme2 += g * g; n += 1
    return somme2 / n - (somme / n) ** 2, (largeur, hauteur)


profil = tempfile.mkdtemp(prefix="porkchop-page-")
options = webdriver.ChromeOptions()
options.binary_location = CHROMIUM
for drapeau in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", f"--user-data-dir={profil}", "--window-size=1280,800"]:
    options.add_argument(drapeau)
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")
options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
try:
    pilote = webdriver.Chrome(service=Service(PILOTE), options=options)
except Exception as e:  # the browser cannot start here: not a fault of the page
    print(f"SKIP: chromium ne démarre pas : {e}")
    shutil.rmtree(profil, ignore_errors=True)
    sys.exit(SAUTE)


def taille_vue(largeur, hauteur):
    pilote.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": largeur, "height": hauteur, "deviceScaleFactor": 1, "mobile": False})


def js(code, *arguments):
    return pilote.execute_script(code, *arguments)


def attendre_mise_en_page(largeur, hauteur):
    """Waits until the page has taken the size largeur × hauteur (px) and
    painted it: its window reports that size, then two animation frames
    have passed (the frame that lays it out, then the one after)."""
    for _ in range(1000):
        if js("return [window.innerWidth, window.innerHeight];") == [largeur, hauteur]:
            break
    pilote.execute_async_script("const fin = arguments[arguments.length - 1];"
                                "requestAnimationFrame(() => requestAnimationFrame(() => fin()));")


try:
    pilote.execute_cdp_cmd("Network.enable", {})
    pilote.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
    taille_vue(1280, 800)
    adresse = "file://" + os.path.abspath(page)
    debut = time.monotonic()
    pilote.get(adresse)
    chargement = js("return performance.getEntriesByType('navigation')[0].duration") / 1000
    print(f"page ouverte en {time.monotonic() - debut:.2f} s (chargement {chargement:.2f} s)")

    # Nothing but the page itself is asked for.
    verifier(js("return performance.getEntriesByType('resource').length") == 0, "la page charge une ressource")
    demandes = [json.loads(e["message"])["message"] for e in pilote.get_log("performance")]
    # The page's own requests (the browser's start page asks for its own).
    adresses = {d["params"]["request"]["url"] for d in demandes
                if d["method"] == "Network.requestWillBeSent" and d["params"].get("documentURL") == adresse}
    verifier(adresses == {adresse}, f"requêtes de la page : {sorted(adresses)}, la page seule attendue")
    verifier(js("return typeof window.pagePorkchop") == "object", "le script de la page n'a pas tourné")
    D = js("return window.pagePorkchop.donnees")

    def survoler(a, b):
        p = js("return window.pagePorkchop.pointCellule(arguments[0], arguments[1])", a, b)
        actions = ActionBuilder(pilote)
        actions.pointer_action.move_to_location(int(round(p["x"])), int(round(p["y"])))
        actions.perform()

    def valeurs_affichees(conteneur):
        """Dates, duration and each arc's quantities of a tooltip or panel."""
        dates = {c: conteneur.find_element(By.CSS_SELECTOR, f'[data-champ="{c}"]').text
                 for c in ("depart", "arrivee", "duree_j")}
        arcs = {}
        for th in conteneur.find_elements(By.CSS_SELECTOR, "th[data-arc]"):
            rang = th.get_attribute("data-arc")
            valeurs = {td.get_attribute("data-cle"): td.text
                       for td in conteneur.find_elements(By.CSS_SELECTOR, f'td[data-arc="{rang}"]')}
            arcs[(th.get_attribute("data-type"), th.get_attribute("data-tours"), th.get_attribute("data-solution"))] = valeurs
        return dates, arcs

    def comparer_au_csv(quoi, dates, arcs):
        verifier(len(arcs) > 0, f"{quoi} : aucun arc affiché")
        for famille, valeurs in arcs.items():
            r = rangees.get((dates["depart"], dates["arrivee"]) + famille)
            if not verifier(r is not None, f"{quoi} : pas de ligne CSV pour {dates} {famille}"):
                continue
            verifier(r["duree_j"] == dates["duree_j"], f"{quoi} : durée {dates['duree_j']} au lieu de {r['duree_j']}")
            for cle in ("c3_km2_s2", "vinf_depart_km_s", "dla_deg", "rla_deg", "vinf_arrivee_km_s", "dv_total_km_s",
                        "dap_deg", "angle_transfert_deg"):
                verifier(valeurs.get(cle) == r[cle], f"{quoi} : {cle} {valeurs.get(cle)} au lieu de {r[cle]}")

    # Three cells hovered: a corner, the middle, near the least C3.
    bulle = pilote.find_element(By.ID, "infobulle")
    m_c3 = min(D["minima"], key=lambda m: m["c3_km2_s2"])
    for a, b in [(3, 5), (D["lignes"] // 2, D["colonnes"] // 2), tuple(m_c3["cellule"])]:
        survoler(a, b)
        if not verifier(bulle.is_displayed(), f"pas d'infobulle sur la cellule {a},{b}"):
            continue
        vise = bulle.get_attribute("data-cellule").split(",")
        verifier(abs(int(vise[0]) - a) <= 1 and abs(int(vise[1]) - b) <= 1,
                 f"infobulle de la cellule {vise} sous la cellule {a},{b}")
        comparer_au_csv(f"infobulle {a},{b}", *valeurs_affichees(bulle))

    # The least-C3 minimum pinned from the list.
    k = D["minima"].index(m_c3)
    bouton = pilote.find_element(By.CSS_SELECTOR, f'#minima button[data-minimum="{k}"]')
    verifier(f"{m_c3['c3_km2_s2']:.3f}"[:-1] in bouton.text and m_c3["depart"] in bouton.text,
             f"le minimum listé ne dit pas son C3 et sa date : {bouton.text!r}")
    bouton.click()
    zone = pilote.find_element(By.ID, "epingle")
    verifier(zone.is_displayed(), "le panneau de la cellule épinglée ne s'ouvre pas")
    verifier(zone.get_attribute("data-cellule") == f"{m_c3['cellule'][0]},{m_c3['cellule'][1]}",
             "le minimum n'épingle pas sa cellule")
    dates, arcs = valeurs_affichees(zone)
    comparer_au_csv("panneau du minimum", dates, arcs)
    verifier(("II" if m_c3["type"] == 2 else "I", str(m_c3["tours"]), str(m_c3["solution"])) in arcs,
             "le panneau ne montre pas la famille du minimum")
    verifier(dates["depart"][:10] in ("2026-10-31", "2026-11-01"), f"départ épinglé {dates['depart']} loin du minimum")

    def vue_orbites():
        orbites = pilote.find_elements(By.CSS_SELECTOR, "#orbites path.orbite")
        arcs_vus = pilote.find_elements(By.CSS_SELECTOR, "#orbites path.transfert")
        verifier(len(orbites) == 2 and len(arcs_vus) == 1, f"{len(orbites)} orbites et {len(arcs_vus)} arcs dessinés")
        if not arcs_vus:
            return
        points = [tuple(map(float, p.split())) for p in arcs_vus[0].get_attribute("d")[1:].split("L")]
        vue = [float(x) for x in js("return document.getElementById('orbites').getAttribute('viewBox')").split()]
        for classe, point in (("depart", points[0]), ("arrivee", points[-1])):
            c = pilote.find_element(By.CSS_SELECTOR, f"#orbites circle.position.{classe}")
            ecart = math.hypot(float(c.get_attribute("cx")) - point[0], float(c.get_attribute("cy")) - point[1])
            verifier(ecart < 0.005 * vue[2], f"l'arc passe à {ecart:.3g} km de la place au {classe}")

    vue_orbites()

    # An arrow moves the pinned cell by one step: the next departure date.
    a0, b0 = map(int, zone.get_attribute("data-cellule").split(","))
    pilote.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
    verifier(zone.get_attribute("data-cellule") == f"{a0 + 1},{b0}", "la flèche droite ne déplace pas d'un pas")
    apres, arcs_apres = valeurs_affichees(zone)
    verifier(apres["depart"] == D["dates_depart"][a0 + 1], f"départ {apres['depart']} après la flèche")
    comparer_au_csv("panneau après la flèche droite", apres, arcs_apres)
    pilote.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_UP)
    verifier(zone.get_attribute("data-cellule") == f"{a0 + 1},{b0 + 1}", "la flèche haut ne déplace pas d'un pas")
    vue_orbites()

    # The command of the pinned cell recomputes its values.
    commande = shlex.split(pilote.find_element(By.ID, "commande").text)
    dates, arcs = valeurs_affichees(zone)
    cellule = os.path.join(dossier, "cellule.csv")
    r = subprocess.run([porkchop] + commande[1:] + ["--csv", cellule], capture_output=True, text=True)
    if verifier(r.returncode == 0, f"la commande de la cellule échoue : {r.stderr}"):
        with open(cellule, newline="") as f:
            for ligne in csv.DictReader(f):
                famille = (ligne["type"], ligne["tours"], ligne["solution"])
                verifier(ligne["depart_utc"] == dates["depart"] and ligne["arrivee_utc"] == dates["arrivee"],
                         "la commande ne recalcule pas la cellule épinglée")
                for cle in ("c3_km2_s2", "vinf_arrivee_km_s"):
                    verifier(famille in arcs and abs(float(ligne[cle]) - float(arcs[famille][cle])) <= 2e-4,
                             f"la commande donne {cle} {ligne[cle]}, la page {arcs.get(famille, {}).get(cle)}")

    # A family hidden: its lines go, the others stay.
    pilote.find_element(By.CSS_SELECTOR, 'input[data-groupe="famille"][data-cle="0"]').click()
    visibles = js("""return Array.from(document.querySelectorAll('g.calque[data-partie="lignes"]'))
                     .map(g => [g.dataset.famille, g.dataset.genre, getComputedStyle(g).display !== 'none']);""")
    verifier(all(v == (f != "0" or g == "duree") for f, g, v in visibles) and any(v for _, _, v in visibles),
             f"cacher le type I laisse {visibles}")
    pilote.find_element(By.CSS_SELECTOR, 'input[data-groupe="famille"][data-cle="0"]').click()

    # Screenshots, wide then narrow: not blank, the panel beside then under the chart.
    for largeur, hauteur in ((1280, 800), (600, 800)):
        taille_vue(largeur, hauteur)
        attendre_mise_en_page(largeur, hauteur)
        image = os.path.join(dossier, f"page_{largeur}x{hauteur}.png")
        pilote.save_screenshot(image)
        variance, dimensions = variance_luminance(image)
        print(f"{image} : {dimensions[0]}×{dimensions[1]}, variance {variance:.0f}")
        verifier(dimensions == (largeur, hauteur), f"capture de {dimensions} au lieu de {largeur}×{hauteur}")
        verifier(variance > 100, f"capture {largeur}×{hauteur} presque uniforme (variance {variance:.1f})")
        place = js("""const g = document.getElementById('graphique').getBoundingClientRect(),
                            p = document.getElementById('panneau').getBoundingClientRect();
                      return [g.right, g.bottom, p.left, p.top];""")
        if largeur >= 1000:
            verifier(place[2] >= place[0], "le panneau ne se place pas à droite du graphique")
        else:
            verifier(place[3] >= place[1], "le panneau ne passe pas sous le graphique")
finally:
    pilote.quit()
    shutil.rmtree(profil, ignore_errors=True)

print("FAIL" if echecs else "OK", f"{len(echecs)} échec(s)")
sys.exit(1 if echecs else 0)
