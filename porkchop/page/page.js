// The launch-window page's script: the pointer mapped to a cell of the grid
// through the chart's frame and axes, the cell's values in a tooltip, a
// pinned cell with its transfer drawn in the ecliptic plane (the departure
// state carried along the arc by a Kepler propagator in universal
// variables), the command that recomputes it, the minima, the keyboard and
// the choice of the lines shown. Everything it reads is in the page.
(function () {
  'use strict';
  const D = JSON.parse(document.getElementById('donnees').textContent);
  const svg = document.getElementById('graphique');
  const NS = 'http://www.w3.org/2000/svg';
  const pas = D.pas_j * D.eclaircie;                 // days between kept rows and columns
  const obliquite = 84381.406 / 3600 * Math.PI / 180; // J2000 obliquity, rad (IAU 2006)
  const JOUR = 86400;                                 // s
  const UA = 149597870.7;                             // km (IAU 2012)

  // A number written with d decimals as printf does, the sign of −0 kept;
  // a dash for a value that does not exist (the DAP of a small body).
  function fixe(v, d) {
    if (v === null || v === undefined) return '—';
    const s = v.toFixed(d);
    return Object.is(v, -0) ? '-' + s : s;
  }

  function element(nom, attributs, texte) {
    const e = document.createElement(nom);
    for (const [c, v] of Object.entries(attributs || {})) e.setAttribute(c, v);
    if (texte !== undefined) e.textContent = texte;
    return e;
  }
  function elementSvg(nom, attributs) {
    const e = document.createElementNS(NS, nom);
    for (const [c, v] of Object.entries(attributs || {})) e.setAttribute(c, v);
    return e;
  }

  // "Type I sans tour complet", "Type II, 2 tours complets, solution 1".
  function nomFamille(type, tours, solution) {
    const t = type === 1 ? 'Type I' : 'Type II';
    if (tours === 0) return t + ' sans tour complet';
    const s = tours > 1 ? 's' : '';
    return `${t}, ${tours} tour${s} complet${s}, solution ${solution}`;
  }

  // Cell (a, b) of the kept grid: its index, dates and arcs.
  function indice(a, b) { return a * D.colonnes + b; }
  function dateDepart(a) { return D.dates_depart[a]; }
  function rangArrivee(a, b) { return D.par_duree ? a + b : b; }
  function dateArrivee(a, b) { return D.dates_arrivee[rangArrivee(a, b)]; }
  function arcsDeCellule(a, b) {
    const m = indice(a, b), arcs = [];
    const type = Number(D.types[m]);
    D.arcs.forEach((arc, k) => {
      if (arc[D.grandeurs[0].cle][m] === null) return;
      const valeurs = {};
      for (const g of D.grandeurs) valeurs[g.cle] = arc[g.cle][m];
      arcs.push({ rang: k, type, tours: arc.tours, solution: arc.solution, valeurs });
    });
    return arcs;
  }

  // The place of a point of the chart (points) on its axes, and back.
  const [cx, cy, cw, ch] = D.cadre, [xmin, xmax, ymin, ymax] = D.axes;
  function versAxes(p) {
    return { x: xmin + (p.x - cx) / cw * (xmax - xmin), y: ymin + (cy + ch - p.y) / ch * (ymax - ymin) };
  }
  function versPage(x, y) {
    return { x: cx + (x - xmin) / (xmax - xmin) * cw, y: cy + ch - (y - ymin) / (ymax - ymin) * ch };
  }
  // The cell under a point of the client area, or null outside the frame.
  function celluleSous(clientX, clientY) {
    const pt = svg.createSVGPoint();
    pt.x = clientX; pt.y = clientY;
    const p = pt.matrixTransform(svg.getScreenCTM().inverse());
    if (p.x < cx || p.x > cx + cw || p.y < cy || p.y > cy + ch) return null;
    const q = versAxes(p);
    const a = Math.round((q.x - D.x0) / pas), b = Math.round((q.y - D.y0) / pas);
    if (a < 0 || a >= D.lignes || b < 0 || b >= D.colonnes) return null;
    return { a, b };
  }
  // The centre of cell (a, b) in client coordinates.
  function pointCellule(a, b) {
    const p = versPage(D.x0 + a * pas, D.y0 + b * pas);
    const pt = svg.createSVGPoint();
    pt.x = p.x; pt.y = p.y;
    const c = pt.matrixTransform(svg.getScreenCTM());
    return { x: c.x, y: c.y };
  }

  // The values of a cell's arcs: one row per arc, one column per quantity,
  // each cell of the table named by its CSV column (data-cle).
  function tableValeurs(a, b, choisi) {
    const table = element('table', { class: 'valeurs' });
    const arcs = arcsDeCellule(a, b);
    const entete = element('tr');
    entete.append(element('th', {}, ''));
    for (const arc of arcs) {
      entete.append(element('th', { 'data-arc': arc.rang, 'data-type': arc.type === 1 ? 'I' : 'II', 'data-tours': arc.tours,
        'data-solution': arc.solution }, nomFamille(arc.type, arc.tours, arc.solution)));
    }
    table.append(entete);
    for (const g of D.grandeurs) {
      const tr = element('tr');
      tr.append(element('th', {}, `${g.nom} (${g.unite})`));
      for (const arc of arcs) {
        const td = element('td', { 'data-cle': g.cle, 'data-arc': arc.rang }, fixe(arc.valeurs[g.cle], g.decimales));
        if (choisi !== undefined && arc.rang === choisi) td.classList.add('choisi');
        tr.append(td);
      }
      table.append(tr);
    }
    return table;
  }
  function lignesDates(a, b) {
    const p = element('p', { class: 'dates' });
    p.append('Départ ', element('span', { 'data-champ': 'depart' }, dateDepart(a)), ' UTC, arrivée ',
      element('span', { 'data-champ': 'arrivee' }, dateArrivee(a, b)), ' UTC, durée ',
      element('span', { 'data-champ': 'duree_j' }, fixe(D.duree_j[indice(a, b)], 3)), ' jours');
    return p;
  }

  // The tooltip of the cell under the pointer.
  const bulle = document.getElementById('infobulle');
  function montrerBulle(ev) {
    const c = celluleSous(ev.clientX, ev.clientY);
    if (!c || arcsDeCellule(c.a, c.b).length === 0) { bulle.hidden = true; return; }
    bulle.replaceChildren(lignesDates(c.a, c.b), tableValeurs(c.a, c.b));
    bulle.dataset.cellule = `${c.a},${c.b}`;
    bulle.hidden = false;
    const w = bulle.offsetWidth, h = bulle.offsetHeight;
    let x = ev.clientX + 14, y = ev.clientY + 14;
    if (x + w > window.innerWidth) x = Math.max(0, ev.clientX - 14 - w);
    if (y + h > window.innerHeight) y = Math.max(0, ev.clientY - 14 - h);
    bulle.style.left = x + 'px';
    bulle.style.top = y + 'px';
  }
  svg.addEventListener('mousemove', montrerBulle);
  svg.addEventListener('mouseleave', () => { bulle.hidden = true; });

  // Vectors of three components.
  const plus = (u, v) => [u[0] + v[0], u[1] + v[1], u[2] + v[2]];
  const fois = (k, u) => [k * u[0], k * u[1], k * u[2]];
  const scal = (u, v) => u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  const norme = (u) => Math.sqrt(scal(u, u));

  // Stumpff's functions C(z) and S(z) of the universal-variable formulation.
  function stumpff(z) {
    if (z > 1e-8) { const s = Math.sqrt(z); return [(1 - Math.cos(s)) / z, (s - Math.sin(s)) / (s * s * s)]; }
    if (z < -1e-8) { const s = Math.sqrt(-z); return [(Math.cosh(s) - 1) / -z, (Math.sinh(s) - s) / (s * s * s)]; }
    return [1 / 2 - z / 24, 1 / 6 - z / 120];
  }
  // Position (km) after dt seconds of the state r0 (km), v0 (km/s) around
  // a body of GM mu (km³/s²): Kepler's equation in the universal anomaly χ
  // solved by Newton's method (at most 60 steps), then Lagrange's f and g
  // (Vallado, Fundamentals of Astrodynamics, algorithm 8).
  function propager(r0, v0, dt, mu) {
    const rn = norme(r0), vr = scal(r0, v0) / rn, alpha = 2 / rn - scal(v0, v0) / mu;
    const sm = Math.sqrt(mu);
    let chi = alpha > 0 ? sm * dt * alpha : sm * dt / rn;
    for (let n = 0; n < 60; ++n) {
      const z = alpha * chi * chi, [C, S] = stumpff(z);
      const F = rn * vr / sm * chi * chi * C + (1 - alpha * rn) * chi * chi * chi * S + rn * chi - sm * dt;
      const dF = rn * vr / sm * chi * (1 - z * S) + (1 - alpha * rn) * chi * chi * C + rn;
      const pasChi = F / dF;
      chi -= pasChi;
      if (Math.abs(pasChi) < 1e-9 * Math.max(1, Math.abs(chi))) break;
    }
    const z = alpha * chi * chi, [C, S] = stumpff(z);
    const f = 1 - chi * chi / rn * C, g = dt - chi * chi * chi / sm * S;
    return plus(fois(f, r0), fois(g, v0));
  }
  // Points of a state's motion over t seconds, n + 1 of them.
  function trajet(r0, v0, t, n) {
    const p = [];
    for (let k = 0; k <= n; ++k) p.push(propager(r0, v0, t * k / n, D.mu_soleil));
    return p;
  }
  // One orbital period of a state (s); a year for an open conic.
  function periode(r0, v0) {
    const a = 1 / (2 / norme(r0) - scal(v0, v0) / D.mu_soleil);
    return a > 0 ? 2 * Math.PI * Math.sqrt(a * a * a / D.mu_soleil) : 365.25 * JOUR;
  }
  // The departure excess velocity in the ecliptic frame (km/s) from its
  // speed and asymptote (DLA, RLA on the J2000 equator): the rotation R1(ε).
  function vinfEcliptique(v) {
    const d = v.dla_deg * Math.PI / 180, r = v.rla_deg * Math.PI / 180, s = v.vinf_depart_km_s;
    const q = [s * Math.cos(d) * Math.cos(r), s * Math.cos(d) * Math.sin(r), s * Math.sin(d)];
    const c = Math.cos(obliquite), n = Math.sin(obliquite);
    return [q[0], c * q[1] + n * q[2], -n * q[1] + c * q[2]];
  }

  // The orbit view of an arc of cell (a, b): both bodies' orbits over one
  // period from their dates, their places at departure and arrival, the arc
  // flown from the departure body's position with its velocity plus v∞.
  function dessinerOrbites(a, b, arc) {
    const vue = document.getElementById('orbites');
    const ed = D.etats_depart[a], ea = D.etats_arrivee[rangArrivee(a, b)];
    const rd = ed.slice(0, 3), vd = ed.slice(3), ra = ea.slice(0, 3), va = ea.slice(3);
    const v1 = plus(vd, vinfEcliptique(arc.valeurs));
    const courbes = [
      { classe: 'orbite depart', couleur: '#1a4dcc', points: trajet(rd, vd, periode(rd, vd), 240) },
      { classe: 'orbite arrivee', couleur: '#cc3319', points: trajet(ra, va, periode(ra, va), 240) },
      { classe: 'transfert', couleur: '#00802f', points: trajet(rd, v1, D.duree_j[indice(a, b)] * JOUR, 240) },
    ];
    // Drawn in astronomical units: coordinates of 10⁸ km blur the browser's drawing.
    for (const c of courbes) c.points = c.points.map((p) => fois(1 / UA, p));
    let r = 0;
    for (const c of courbes) for (const p of c.points) r = Math.max(r, Math.hypot(p[0], p[1]));
    r *= 1.12;
    vue.setAttribute('viewBox', `${-r} ${-r} ${2 * r} ${2 * r}`);
    vue.replaceChildren();
    for (const c of courbes) {
      const d = c.points.map((p, k) => (k ? 'L' : 'M') + p[0].toFixed(5) + ' ' + (-p[1]).toFixed(5)).join('');
      vue.append(elementSvg('path', { class: c.classe, d, stroke: c.couleur }));
    }
    const rayon = r / 60;
    vue.append(elementSvg('circle', { class: 'soleil', cx: 0, cy: 0, r: rayon * 1.4, fill: '#f0b000' }));
    const place = (p, classe, couleur, nom) => {
      const e = elementSvg('circle', { class: classe, cx: (p[0] / UA).toFixed(5), cy: (-p[1] / UA).toFixed(5), r: rayon, fill: couleur });
      const t = elementSvg('title');
      t.textContent = nom;
      e.append(t);
      vue.append(e);
    };
    place(rd, 'position depart', '#1a4dcc', `${D.depart} au départ, ${dateDepart(a)} UTC`);
    place(ra, 'position arrivee', '#cc3319', `${D.arrivee} à l'arrivée, ${dateArrivee(a, b)} UTC`);
  }

  // The mark of the pinned cell on the chart.
  const marque = elementSvg('circle', { id: 'marque-epingle', r: 4.5, fill: 'none', stroke: '#d40000', 'stroke-width': 1.8, visibility: 'hidden' });
  svg.append(marque);

  // The pinned cell: (a, b), the arc chosen in it (rang), the minimum it
  // was pinned from (index) if any.
  let epingle = null;
  function choisirArc(arcs, rang) {
    const meme = arcs.find((x) => x.rang === rang);
    if (meme) return meme;
    return arcs.reduce((m, x) => (m === null || x.valeurs.c3_km2_s2 < m.valeurs.c3_km2_s2 ? x : m), null);
  }
  function epingler(a, b, rang, minimum) {
    const arcs = arcsDeCellule(a, b);
    const zone = document.getElementById('epingle');
    epingle = { a, b, rang, minimum };
    const p = versPage(D.x0 + a * pas, D.y0 + b * pas);
    marque.setAttribute('cx', p.x);
    marque.setAttribute('cy', p.y);
    marque.setAttribute('visibility', 'visible');
    document.querySelectorAll('#minima button').forEach((x, k) => x.classList.toggle('actif', k === minimum));
    zone.hidden = false;
    zone.dataset.cellule = `${a},${b}`;
    const valeurs = document.getElementById('valeurs-epingle');
    const arc = choisirArc(arcs, rang);
    if (!arc) {
      valeurs.replaceChildren(lignesDates(a, b));
      valeurs.firstChild.replaceChildren(`Départ ${dateDepart(a)} UTC, arrivée ${dateArrivee(a, b)} UTC : aucun transfert ne compte dans cette cellule.`);
      document.getElementById('orbites').replaceChildren();
      document.getElementById('commande').textContent = '';
      return;
    }
    const titre = element('p', {}, `Orbite dessinée : ${nomFamille(arc.type, arc.tours, arc.solution)}`);
    valeurs.replaceChildren(lignesDates(a, b), tableValeurs(a, b, arc.rang), titre);
    if (minimum !== null && minimum !== undefined) {
      const m = D.minima[minimum];
      valeurs.append(element('p', {}, `Épinglée depuis le minimum affiné du ${m.depart} au ${m.arrivee} (${m.famille}) ; valeurs de la cellule de la grille la plus proche.`));
    }
    dessinerOrbites(a, b, arc);
    document.getElementById('commande').textContent =
      `${D.commande} --depart ${dateDepart(a)}/${dateDepart(a)} --arrivee ${dateArrivee(a, b)}/${dateArrivee(a, b)}`;
    document.getElementById('copie').textContent = '';
  }
  svg.addEventListener('click', (ev) => {
    const c = celluleSous(ev.clientX, ev.clientY);
    if (c) epingler(c.a, c.b, epingle ? epingle.rang : undefined, null);
  });

  // Arrows move the pinned cell by one step of the kept grid.
  document.addEventListener('keydown', (ev) => {
    if (!epingle) return;
    const d = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] }[ev.key];
    if (!d) return;
    ev.preventDefault();
    const a = Math.min(D.lignes - 1, Math.max(0, epingle.a + d[0]));
    const b = Math.min(D.colonnes - 1, Math.max(0, epingle.b + d[1]));
    epingler(a, b, epingle.rang, null);
  });

  // The copy of the command, through the clipboard or a selected text.
  document.getElementById('copier').addEventListener('click', () => {
    const texte = document.getElementById('commande').textContent;
    const dit = (m) => { document.getElementById('copie').textContent = m; };
    const parSelection = () => {
      const t = element('textarea');
      t.value = texte;
      document.body.append(t);
      t.select();
      const ok = document.execCommand('copy');
      t.remove();
      dit(ok ? 'Commande copiée.' : 'Copie refusée : sélectionnez la commande.');
    };
    if (navigator.clipboard && window.isSecureContext)
      navigator.clipboard.writeText(texte).then(() => dit('Commande copiée.'), parSelection);
    else parSelection();
  });

  // The minima, each a button that pins its cell.
  const nomsCritere = { c3_km2_s2: 'C3 minimal', vinf_arrivee_km_s: 'v∞ d\'arrivée minimale', dv_total_km_s: 'Δv total minimal' };
  D.minima.forEach((m, k) => {
    const g = D.grandeurs.find((x) => x.cle === m.critere);
    const bouton = element('button', { type: 'button', 'data-minimum': k });
    bouton.append(element('strong', {}, `${m.famille} — ${nomsCritere[m.critere]} : ${fixe(m[m.critere], g.decimales)} ${g.unite}`),
      element('br'), `départ ${m.depart}, arrivée ${m.arrivee}, durée ${fixe(m.duree_j, 1)} jours`);
    const rang = m.tours === 0 ? 0 : 2 * m.tours - 2 + m.solution;
    bouton.addEventListener('click', () => epingler(m.cellule[0], m.cellule[1], rang, k));
    const li = element('li');
    li.append(bouton);
    document.getElementById('minima').append(li);
  });

  // The choice of the lines shown: a part of lines shows when its family
  // (none for the flight times) and its kind are both ticked.
  const calques = Array.from(svg.querySelectorAll('g.calque[data-partie="lignes"]'));
  const coches = { famille: {}, genre: {} };
  function mettreAJour() {
    for (const c of calques) {
      const f = c.dataset.genre === 'duree' || coches.famille[c.dataset.famille].checked;
      c.style.display = f && coches.genre[c.dataset.genre].checked ? '' : 'none';
    }
  }
  function case_(conteneur, groupe, cle, texte) {
    if (coches[groupe][cle]) return;
    const l = element('label');
    const c = element('input', { type: 'checkbox', 'data-groupe': groupe, 'data-cle': cle });
    c.checked = true;
    c.addEventListener('change', mettreAJour);
    l.append(c, ' ' + texte);
    conteneur.append(l);
    coches[groupe][cle] = c;
  }
  const nomsGenre = { c3: 'C3', vinf_arrivee: 'v∞ à l\'arrivée', dla: 'DLA', duree: 'durée du vol' };
  for (const c of calques) {
    if (c.dataset.genre !== 'duree')
      case_(document.getElementById('choix-familles'), 'famille', c.dataset.famille, D.familles_graphique[Number(c.dataset.famille)]);
  }
  for (const c of calques) case_(document.getElementById('choix-genres'), 'genre', c.dataset.genre, 'lignes de ' + nomsGenre[c.dataset.genre]);

  // The thinned grid says so.
  if (D.eclaircie > 1) {
    const p = document.getElementById('eclaircie');
    p.textContent = `Grille de ${D.cellules_grille.toLocaleString('fr-FR')} cellules : la page en montre une ligne et une colonne sur ${D.eclaircie} ` +
      `(${(D.lignes * D.colonnes).toLocaleString('fr-FR')} cellules, pas de ${fixe(pas, 3)} jours), chacune avec ses valeurs exactes.`;
    p.hidden = false;
  }

  // For whoever drives the page: the cell under a point and the centre of a cell.
  window.pagePorkchop = { celluleSous, pointCellule, epingler, donnees: D };
})();
