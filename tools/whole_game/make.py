#!/usr/bin/env python3
# make.py: writes tests/walkthroughs/whole_game.txt from the level walkthroughs, the tables and
# plan.py (the order of the journey), probing with the game binary the waits and steps that
# depend on the random draws made so far in the run. Run it again when a level or the tea shop
# changes what the journey meets:  tools/whole_game/make.py [LAST_LEVEL]
# Probe results are kept in build/whole_game_waits.json; delete it to probe afresh.
# tools/new_level runs  make.py --add N [--root DIR]  for the level it adds after the table's last:
# a level its confirm button passes at once changes nothing the rest of the journey meets, so its
# steps go into the journey as it stands, with nothing probed.
import argparse, hashlib, json, os, re, subprocess, sys, tempfile
args = argparse.ArgumentParser(description='Write the whole-game walkthrough.')
args.add_argument('last', nargs='?', type=int, help='the last level played (default: the table\'s last)')
args.add_argument('--add', type=int, metavar='N', help='put level N, just added after the last, into the journey')
args.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
args = args.parse_args()
WT = args.root
OUT = WT + '/tests/walkthroughs/whole_game.txt'
CACHE = WT + '/build/whole_game_waits.json'
SCRATCH = None  # the probes' folder, made at the first probe
waits = json.load(open(CACHE)) if os.path.exists(CACHE) else {}
talks = json.load(open(WT + '/resources/Data/talk.json'))
levels = {int(r['id']): r for r in json.load(open(WT + '/resources/Data/level.json'))}
stories = json.load(open(WT + '/resources/Data/story.json'))
LAST = args.last or max(levels)
# Each chapter's first and last level, as the level table groups them.
CHAPTERS = {}
for n in sorted(levels):
    ch = int(levels[n]['story'])
    CHAPTERS[ch] = (CHAPTERS.get(ch, (n,))[0], n)

def groups(n):
    return [t for t in talks if int(t['talk']) == n]

def run(lines):
    global SCRATCH
    SCRATCH = SCRATCH or tempfile.mkdtemp(prefix='whole-game-')
    open(SCRATCH + '/probe.txt', 'w').write('\n'.join(lines) + '\n')
    p = subprocess.run([WT + '/build/marivelle', '--headless', '--script', SCRATCH + '/probe.txt', '--seed', '1',
                        '--prefs', SCRATCH + '/prefs'], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr

def K(key, script):
    return key + ':' + hashlib.sha1('\n'.join(script).encode()).hexdigest()[:12]

def probe_until_shown(script, key, target='BackBtn', step=0.5, limit=900):
    key = K(key, script)
    if key in waits: return waits[key]
    tries = ['wait %g' % step, 'expect hidden ' + target] * int(limit / step)
    rc, out = run(script + tries)
    m = re.search(r'FAIL probe\.txt:(\d+): expect hidden', out)
    if not m: sys.exit('probe %s: never shown\n%s' % (key, out[-2000:]))
    k = (int(m.group(1)) - len(script)) // 2
    waits[key] = round(k * step, 3)
    json.dump(waits, open(CACHE, 'w'), indent=1)
    return waits[key]

def probe_ok(script, key, checks, candidates):
    key = K(key, script)
    if key in waits: return waits[key]
    for w in candidates:
        rc, out = run(script + (['wait %g' % w] if w else []) + checks)
        if rc == 0:
            waits[key] = w
            json.dump(waits, open(CACHE, 'w'), indent=1)
            return w
    sys.exit('probe %s: no candidate passed' % key)

def level_body(n):
    src = open('%s/tests/walkthroughs/level%02d.txt' % (WT, n)).read().splitlines()
    i = next(k for k, l in enumerate(src) if l.startswith('tap lvBtn'))
    # The countdown ticks on whole seconds of the run's clock, so its first second varies.
    body = [l for l in src[i + 1:] if not l.startswith('screenshot ') and l != 'expect text timeText 30']
    # Only the level itself: what a walkthrough checks after its pass is left to the journey.
    done = 'expect pref PassLeveKey11 %d' % n
    if done in body: body = body[:body.index(done) + 1]
    if n == 12:
        # The spin's length depends on the random draws made so far in the run.
        a = body.index('wait 2.5')
        head = S + ['# Level 12'] + body[:a]
        w = probe_ok(head, 'l12spin', ['expect toast 表白失败，继续加油。'], [1.5 + 0.25 * k for k in range(16)])
        body = body[:a] + ['wait %g' % w] + body[a + 1:]
    if n == 19:
        # The cards fall at random: twenty scenery cards, each tapped as soon as one is shown.
        head = S + ['# Level 19'] + body[:2]
        out = body[:2]
        for k in range(1, 21):
            check = ['expect text ShowNumText %d/20' % k] if k < 20 else ['expect screen ResultUI']
            w = probe_ok(head + out, 'l19_%d' % k, ['tapText 美景'] + check, [0.1 * j for j in range(0, 40)])
            out += (['wait %g' % w] if w else []) + ['tapText 美景'] + check
        body = out + body[-2:]
    if n == 35:
        # The waves are drawn at random: after each wave, the first lane change that lives through the next.
        out = body[:3]
        choices = [[], ['tap rightBtn'], ['tap leftBtn'], ['tap rightBtn'] * 2, ['tap leftBtn'] * 2,
                   ['tap rightBtn'] * 3, ['tap leftBtn'] * 3]
        key = K('l35', S)
        if key not in waits:
            def dfs(path, depth):
                if depth > 40: return None
                for ci, c in enumerate(choices):
                    if ci and depth == 0 and False: pass
                    rc, _ = run(S + ['# Level 35'] + out + sum((choices[p] + ['frames 36'] for p in path), []) + c + ['frames 36', 'expect screen ResultUI'])
                    if rc == 0: return path + [ci]
                    rc, _ = run(S + ['# Level 35'] + out + sum((choices[p] + ['frames 36'] for p in path), []) + c + ['frames 36', 'expect hidden loseWindow'])
                    if rc == 0:
                        r = dfs(path + [ci], depth + 1)
                        if r: return r
                return None
            sol = dfs([], 0)
            if not sol: sys.exit('level 35: no way through')
            waits[key] = sol
            json.dump(waits, open(CACHE, 'w'), indent=1)
        for p in waits[key]: out += choices[p] + ['frames 36']
        out += ['expect screen ResultUI']
        body = out + body[-2:]
    if n in (47, 49):
        # The right ring, the real diamond: drawn when the level starts.
        head = body[:2]
        if n == 47:
            try_ = lambda r: ['drag yard Ring%d 20' % r, 'expect screen ResultUI']
        else:
            try_ = lambda r: ['tap Diamond%02d' % r, 'expect screen ResultUI']
        r = probe_ok(S + ['# Level %d' % n] + head, 'l%d' % n, [], []) if False else None
        def seq(r):
            out = list(head)
            for f in range(1, 5):
                if f == r: continue
                if n == 47: out += ['drag yard Ring%d 20' % f, 'expect screen LevelUI']
                else: out += ['drag Diamond%02d Diamond%02d 20' % (f, r), 'expect shown Diamond%02d/Broken' % f,
                              'expect hidden Diamond%02d/Broken' % r]
            return out + try_(r)
        key = K('l%d' % n, S)
        if key not in waits:
            for c in range(1, 5):
                if run(S + ['# Level %d' % n] + seq(c))[0] == 0: waits[key] = c; break
            json.dump(waits, open(CACHE, 'w'), indent=1)
        if key not in waits:
            open(SCRATCH + '/stuck.txt', 'w').write('\n'.join(S + ['# Level %d' % n] + head) + '\n')
            sys.exit('level %d: no choice passes' % n)
        r = waits[key]
        out = seq(r)
        body = out + body[-2:]
    if n == 40:
        # Straight to the answers: the brick detour is the level's own walkthrough.
        a = body.index('tap zhuanBtn'); b = body.index('expect text LevelTitle 关卡：40', a)
        body = body[:a] + body[b + 1:]
        body = [l for l in body if l != 'expect pref Z_Key 4']
    return body

S = []
def add(*lines): S.extend(lines)

def dialogue(n):
    g = groups(n)
    w = probe_until_shown(S, 'talk%d' % n)
    add('# Dialogue %d: %s' % (n, '、'.join(dict.fromkeys(
        ('小星' if t.get('role', '0') in ('', '0') else ROLES[t['role']]) for t in g))))
    add('wait %g' % w, 'expect shown BackBtn')
    first = g[0]
    if first.get('role', '0') in ('', '0'):
        add('expect text LeftContent ' + first['content'])
    else:
        add('expect text RightContent ' + first['content'])
    add(*(['tap BackBtn'] * len(g)))
    add('expect hidden BackBtn', 'expect pref CUR_TALK_ID %d' % n)
    if g[-1].get('end') == '100':
        add('wait 6')  # the end of this dialogue may play a video over the shop

ROLES = {}
for line in open(WT + '/resources/Data/role.csv').read().replace('\r', '\n').splitlines()[1:]:
    if line.strip():
        c = line.split(','); ROLES[c[0]] = c[1]

def heading(ch):
    first, last = CHAPTERS[ch]
    return ['', '# ' + '=' * 60, '# %s (levels %d-%d)' % (stories[ch - 1]['name'], first, min(last, LAST)),
            '# ' + '=' * 60]

def level_steps(n, first):
    """Level n in the journey: into it (from the story screen when it opens its chapter), through it, on."""
    add('# Level %d: %s' % (n, levels[n]['title']))
    if first:
        add('expect screen StoryUI', 'tap Level%dBtn' % n)
    add(*level_body(n))
    add('tap NexButton')

def chapter(ch):
    """The chapter's levels up to LAST; whether it was played to its end."""
    first, last = CHAPTERS[ch]
    add(*heading(ch))
    for n in range(first, min(last, LAST) + 1):
        level_steps(n, n == first)
    return last <= LAST

def with_level(n):
    """The journey as it stands with level n, the table's new last level, played after level n - 1."""
    lines = open(OUT, encoding='utf-8').read().split('\n')
    ch = int(levels[n]['story'])
    if n != max(levels) or CHAPTERS[ch][0] == n:
        sys.exit('make.py: level %d does not follow the last level of its chapter' % n)
    before = '# Level %d: %s' % (n - 1, levels[n - 1]['title'])
    if before not in lines or 'tap NexButton' not in lines[lines.index(before):]:
        sys.exit('make.py: %s has no way on from level %d to put level %d after' % (OUT, n - 1, n))
    if any(l.startswith('# Level %d: ' % n) for l in lines):
        sys.exit('make.py: %s plays level %d already' % (OUT, n))
    for k, l in enumerate(lines):
        if l.startswith('# %s (levels ' % stories[ch - 1]['name']):
            lines[k] = heading(ch)[2]  # the chapter's levels now end at n
    at = lines.index('tap NexButton', lines.index(before)) + 1
    level_steps(n, False)
    return '\n'.join(lines[:at] + S + lines[at:])

def diary(ch):
    st = stories[ch - 1]
    add('# The diary page of the chapter is unlocked now.')
    add('expect screen StoryUI', 'expect hidden Story%d/Header/diaryLock' % ch, 'tap Story%d/Header/diaryBtn' % ch,
        'expect screen DiaryUI', 'expect text titleText ' + st['title'])
    if ch > 1:
        add('# From the second chapter on a page starts a video.', 'wait 6')
    add('tap backBtn', 'expect screen StoryUI')

if args.add:
    text = with_level(args.add)
    open(OUT, 'w', encoding='utf-8').write(text)
    print('wrote level %d into %s' % (args.add, OUT))
    sys.exit(0)

exec(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'plan.py')).read())
open(OUT, 'w').write('\n'.join(S) + '\n')
print('wrote', len(S), 'lines')
