"""Tiles and the hand rules the scripted table plays by: the set, the win check, waits,
claims and the bots' discard choice. Pure functions over lists of tile values.

Tile values: 11-19 characters, 21-29 bamboo, 31-39 dots, 41-47 honours (47 the white
dragon), 51-58 flowers. The wild tile (laizi) is a tile value, 1 meaning none. Under the
xuzhou rules the white dragon stands for the wild tile's own value (`white_stands`).
"""

SUIT_TILES = [t for base in (10, 20, 30) for t in range(base + 1, base + 10)]
HONOUR_TILES = list(range(41, 48))
KINDS = SUIT_TILES + HONOUR_TILES          # the 34 kinds, four of each in the set
FLOWER_TILES = list(range(51, 59))
NO_LAIZI = 1
WHITE = 47


def full_set(flowers=False):
    """The 136 tiles (144 with the eight flowers), in value order."""
    tiles = [t for t in KINDS for _ in range(4)]
    if flowers:
        tiles += FLOWER_TILES
    return tiles


def is_flower(tile):
    return 51 <= tile <= 58


def is_suit(tile):
    return tile < 40 and 1 <= tile % 10 <= 9


class Rules:
    """The wild tile and how the white dragon reads under it."""

    def __init__(self, laizi=NO_LAIZI, white_stands=True):
        self.laizi = laizi if laizi in KINDS else NO_LAIZI
        self.white_stands = bool(white_stands) and self.laizi not in (NO_LAIZI, WHITE)

    def is_wild(self, tile):
        return self.laizi != NO_LAIZI and tile == self.laizi

    def natural(self, tile):
        """The value a non-wild tile plays as: the white dragon as the wild tile's value."""
        if self.white_stands and tile == WHITE:
            return self.laizi
        return tile

    def written(self, tile):
        """Back from a natural value to the tile that holds it (the wild's value is the white)."""
        if self.white_stands and tile == self.laizi:
            return WHITE
        return tile

    def split(self, tiles):
        """(counts of the natural values, number of wild tiles)."""
        counts = [0] * 60
        wild = 0
        for t in tiles:
            if self.is_wild(t):
                wild += 1
            else:
                counts[self.natural(t)] += 1
        return counts, wild

    # --- winning ---

    def is_win(self, tiles):
        """Whether these concealed tiles (3n + 2 of them, melds aside) are sets and a pair,
        or seven pairs; the wild tile stands for any tile."""
        if len(tiles) % 3 != 2 or any(is_flower(t) for t in tiles):
            return False
        counts, wild = self.split(tiles)
        if len(tiles) == 14 and _seven_pairs(counts, wild):
            return True
        return _sets(counts, wild, True)

    def waits(self, tiles):
        """The kinds that would complete these 3n + 1 tiles."""
        if len(tiles) % 3 != 1:
            return []
        return [k for k in KINDS if self.is_win(tiles + [k])]

    def ting_discards(self, tiles):
        """The distinct tiles of these 3n + 2 whose discard leaves a ready hand."""
        result = []
        for t in sorted(set(tiles)):
            rest = list(tiles)
            rest.remove(t)
            if self.waits(rest):
                result.append(t)
        return result

    # --- claims on a discard ---

    def can_peng(self, hand, tile):
        return not self.is_wild(tile) and hand.count(tile) >= 2

    def can_gang(self, hand, tile):
        return not self.is_wild(tile) and hand.count(tile) >= 3

    def chi_runs(self, hand, tile):
        """The runs (three natural values, ascending) the discard completes with the hand's
        non-wild tiles; a wild tile never takes part."""
        if self.is_wild(tile):
            return []
        d = self.natural(tile)
        if not is_suit(d):
            return []
        have = [self.natural(t) for t in hand if not self.is_wild(t)]
        runs = []
        for start in (d - 2, d - 1, d):
            run = [start, start + 1, start + 2]
            if not all(is_suit(v) and v // 10 == d // 10 for v in run):
                continue
            others = list(run)
            others.remove(d)
            pool = list(have)
            if all(_take(pool, v) for v in others):
                runs.append(run)
        return runs

    def hand_tiles_for(self, hand, naturals):
        """The hand's tiles holding these natural values (each used once), or None."""
        pool = list(hand)
        picked = []
        for v in naturals:
            found = next((t for t in pool if not self.is_wild(t) and self.natural(t) == v), None)
            if found is None:
                return None
            pool.remove(found)
            picked.append(found)
        return picked

    # --- the bots' discard ---

    def discard_choice(self, hand):
        """The tile a bot lets go: one that keeps a ready hand when there is one, else the
        least connected; never a wild tile while another remains."""
        candidates = sorted(set(t for t in hand if not self.is_wild(t))) or sorted(set(hand))
        keeping = []
        for t in candidates:
            rest = list(hand)
            rest.remove(t)
            n = len(self.waits(rest))
            if n:
                keeping.append((-n, t))
        if keeping:
            return min(keeping)[1]
        counts, _ = self.split(hand)

        def worth(t):
            v = self.natural(t)
            score = 3 * (counts[v] - 1)
            if is_suit(v):
                for off, w in ((1, 2), (2, 1)):
                    for n in (v - off, v + off):
                        if is_suit(n) and n // 10 == v // 10 and counts[n]:
                            score += w
                edge = 0 if v % 10 in (1, 9) else 1
            else:
                edge = -1
            return (score, edge, -t)

        return min(candidates, key=worth)


def _take(pool, value):
    if value in pool:
        pool.remove(value)
        return True
    return False


def _seven_pairs(counts, wild):
    singles = sum(c % 2 for c in counts)
    return singles <= wild and (wild - singles) % 2 == 0


def _sets(counts, wild, pair_left):
    t = next((i for i in range(60) if counts[i]), None)
    if t is None:
        if pair_left:
            return wild >= 2 and (wild - 2) % 3 == 0
        return wild % 3 == 0
    c = counts[t]
    if pair_left:
        use = min(c, 2)
        if wild >= 2 - use:
            counts[t] -= use
            ok = _sets(counts, wild - (2 - use), False)
            counts[t] += use
            if ok:
                return True
    use = min(c, 3)
    if wild >= 3 - use:
        counts[t] -= use
        ok = _sets(counts, wild - (3 - use), pair_left)
        counts[t] += use
        if ok:
            return True
    if is_suit(t):
        # A run from t, or (for an 8) from the 7 below it; the tile missing from the hand
        # is a wild one. Runs that start lower are the same use of the tiles.
        starts = [t] if t % 10 <= 7 else ([t - 1] if t % 10 == 8 else [])
        for start in starts:
            need = 0
            taken = []
            for v in (start, start + 1, start + 2):
                if v >= t and counts[v]:
                    counts[v] -= 1
                    taken.append(v)
                else:
                    need += 1
            ok = t in taken and wild >= need and _sets(counts, wild - need, pair_left)
            for v in taken:
                counts[v] += 1
            if ok:
                return True
    return False
