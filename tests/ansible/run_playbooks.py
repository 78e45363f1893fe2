#!/usr/bin/env python3
"""The vx63_keyboard module under ansible-playbook, on this machine, against two
simulated keyboards: the first run changes them, the second finds nothing to do, and
a --check --diff run after the layout changed again reports the difference and sends
nothing but read-back queries. Then the module's failures: a status other than 0 (with
each keyboard's result that vx63ctl printed), and a status 0 without a result.

    run_playbooks.py VX63CTL SOURCE_FOLDER     (exit 77: ansible-playbook is missing)
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
failures = 0


def fail(what):
    global failures
    failures += 1
    print('FAIL: ' + what, file=sys.stderr)


def check(condition, what):
    if not condition:
        fail(what)
    return condition


def run(cmd, env=None, cwd=None, stderr=subprocess.STDOUT):
    p = subprocess.run(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=stderr,
                       universal_newlines=True)
    return p.returncode, p.stdout


# What a read-back sends: the start frames, the key, key-lock and card reader image
# queries and the version query. Everything else writes to the keyboard.
READ_ONLY_FRAME = re.compile(r'(E5 45 3[123] 31|E5 4B [0-9A-F]{2}|E5 4C 0[1-4]|E7 63|E5 56)')


def frames_sent(trace_path):
    with open(trace_path, encoding='ascii') as f:
        return [line.split(' out ', 1)[1].strip() for line in f if ' out ' in line]


def main():
    vx63ctl, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    here = os.path.join(source, 'tests', 'ansible')
    playbook_cmd = shutil.which('ansible-playbook')
    if not playbook_cmd:
        # CI installs it (scripts/deps.sh): missing there is a fault, not a skip.
        if os.environ.get('CI'):
            print('ansible-playbook is not installed (Debian package ansible-core), and CI needs it')
            return 1
        print('ansible-playbook is not installed (Debian package ansible-core): skipped')
        return SKIP
    work = tempfile.mkdtemp(prefix='vx63-ansible-')
    try:
        return scenario(vx63ctl, source, here, playbook_cmd, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def scenario(vx63ctl, source, here, playbook_cmd, work):
    # Everything Ansible keeps goes under the scratch folder, nothing under $HOME; the
    # tree callback leaves each host's last task result there as JSON.
    cfg = os.path.join(work, 'ansible.cfg')
    open(cfg, 'w').close()
    tree = os.path.join(work, 'tree')
    env = dict(os.environ,
               ANSIBLE_CONFIG=cfg,
               ANSIBLE_HOME=os.path.join(work, 'ansible-home'),
               ANSIBLE_LOCAL_TEMP=os.path.join(work, 'ansible-tmp'),
               ANSIBLE_REMOTE_TEMP=os.path.join(work, 'ansible-remote-tmp'),
               ANSIBLE_LIBRARY=os.path.join(source, 'contrib', 'ansible', 'library'),
               ANSIBLE_STDOUT_CALLBACK='default',
               ANSIBLE_CALLBACKS_ENABLED='tree',
               ANSIBLE_CALLBACK_TREE_DIR=tree,
               ANSIBLE_NOCOLOR='1',
               ANSIBLE_RETRY_FILES_ENABLED='0')
    inventory = os.path.join(here, 'inventory.ini')

    def ctl(*args):
        rc, out = run([vx63ctl, '--quiet'] + list(args), cwd=work, stderr=None)
        if rc != 0:
            raise SystemExit('vx63ctl %s exited %d' % (' '.join(args), rc))
        return out

    def layout(name, key, label, attribute, key_beep):
        """A copy of the fresh keyboard's settings with one key and the key-beep volume changed."""
        doc = json.loads(ctl('show', '--json', base))
        doc['keys'][key - 1].update(label=label, attribute=attribute)
        doc['beep']['keyBeepVolume'] = key_beep
        edited = os.path.join(work, name + '.json')
        with open(edited, 'w', encoding='utf-8') as f:
            json.dump(doc, f)
        path = os.path.join(work, name + '.txt')
        ctl('import-json', edited, '-o', path)
        return path

    rc, doc = run(['ansible-doc', 'vx63_keyboard'], env=env, cwd=work)
    check(rc == 0 and 'WARNING' not in doc and 'ERROR' not in doc and 'OPTIONS' in doc,
          'ansible-doc cannot read the module documentation:\n' + doc)

    base = os.path.join(work, 'base.txt')
    ctl('--simulate=' + os.path.join(work, 'fresh.txt'), 'read', '-o', base)
    layout_a = layout('layout-a', 12, 'a', 'Shift', 100)
    layout_b = layout('layout-b', 12, 'b', 'Shift', 100)
    kb1 = os.path.join(work, 'keyboard1.txt')
    kb2 = os.path.join(work, 'keyboard2.txt')
    # Keyboard 2 holds layout A already: only keyboard 1 is changed by the first run.
    ctl('--simulate=' + kb2, 'program', layout_a)

    def playbook(number, desired, *options):
        trace = os.path.join(work, 'trace%d.txt' % number)
        extra = {'vx63ctl': vx63ctl, 'layout': desired, 'lane_layout': os.path.join(work, 'lane-layout.txt'),
                 'state_files': [kb1, kb2], 'trace': trace}
        cmd = [playbook_cmd, '-i', inventory, '-e', json.dumps(extra), os.path.join(here, 'playbook.yml')]
        cmd += list(options)
        if os.path.exists(os.path.join(tree, 'localhost')):
            os.remove(os.path.join(tree, 'localhost'))
        rc, out = run(cmd, env=env, cwd=work)
        print('$ ansible-playbook -i inventory.ini playbook.yml %s\n%s' % (' '.join(options), out))
        with open(os.path.join(tree, 'localhost'), encoding='utf-8') as f:
            result = json.load(f)
        return rc, out, result, trace

    def results(result):
        return [(k.get('serial'), k.get('result'), k.get('check')) for k in result.get('keyboards', [])]

    def changes(result, serial):
        for k in result.get('keyboards', []):
            if k.get('serial') == serial:
                return [(c['what'], c['keyboard'], c['file']) for c in k['changes']]
        return None

    # 1: keyboard 1 is changed, keyboard 2 already holds the layout.
    rc, out, result, trace = playbook(1, layout_a)
    check(rc == 0, 'run 1 failed')
    check(re.search(r'localhost\s+: ok=2\s+changed=2\s+unreachable=0\s+failed=0', out), 'run 1: recap')
    check(result.get('changed') is True, 'run 1: not changed')
    check(results(result) == [('SIM1', 'changed', False), ('SIM2', 'unchanged', False)],
          'run 1: results %s' % results(result))
    check(changes(result, 'SIM1') == [('key 12', 'Tab', 'Shift+a'), ('key-beep volume', '64', '100')],
          'run 1: keyboard 1 changes %s' % changes(result, 'SIM1'))
    check(changes(result, 'SIM2') == [], 'run 1: keyboard 2 changes %s' % changes(result, 'SIM2'))
    check(not all(READ_ONLY_FRAME.fullmatch(f) for f in frames_sent(trace)), 'run 1 sent no setting')
    rc, out = run([vx63ctl, '--quiet', '--simulate=' + kb1, '--simulate=' + kb2, 'verify', '--each', layout_a])
    check(rc == 0, 'after run 1 the keyboards do not hold layout A:\n' + out)

    # 2: nothing left to do.
    rc, out, result, trace = playbook(2, layout_a)
    check(rc == 0, 'run 2 failed')
    check(re.search(r'localhost\s+: ok=2\s+changed=0\s+unreachable=0\s+failed=0', out), 'run 2: recap')
    check(result.get('changed') is False, 'run 2: changed')
    check(results(result) == [('SIM1', 'unchanged', False), ('SIM2', 'unchanged', False)],
          'run 2: results %s' % results(result))

    # 3: layout B under --check --diff: both would change, the diff shows key 12 on each
    # side, and only read-back queries reach the keyboards, whose memory stays as it was.
    before = [open(p, 'rb').read() for p in (kb1, kb2)]
    rc, out, result, trace = playbook(3, layout_b, '--check', '--diff')
    check(rc == 0, 'run 3 failed')
    check(re.search(r'localhost\s+: ok=2\s+changed=2\s+unreachable=0\s+failed=0', out), 'run 3: recap')
    check(result.get('changed') is True, 'run 3: not changed')
    check(results(result) == [('SIM1', 'changed', True), ('SIM2', 'changed', True)],
          'run 3: results %s' % results(result))
    for serial in ('SIM1', 'SIM2'):
        key12 = [(kb, f) for what, kb, f in changes(result, serial) or [] if what == 'key 12']
        check(key12 == [('Shift+a', 'Shift+b')], 'run 3: %s key 12 %s' % (serial, key12))
    # The default callback prints the diff (the tree callback leaves it out): keyboard
    # side before, file side after, one line per change.
    for number in (1, 2):
        check(re.search(r'--- before: keyboard %d \(SIM%d\)\n\+\+\+ after: \S+lane-layout\.txt\n'
                        r'@@ -1 \+1 @@\n-key 12: Shift\+a\n\+key 12: Shift\+b\n' % (number, number), out),
              'run 3: no diff of keyboard %d' % number)
    sent = frames_sent(trace)
    writes = [f for f in sent if not READ_ONLY_FRAME.fullmatch(f)]
    check(sent.count('E7 63') == 2 and not writes, 'run 3 sent %s' % writes)
    check([open(p, 'rb').read() for p in (kb1, kb2)] == before, 'run 3 changed a state file')

    # The module fails on a status other than 0 (vx63ctl's message and the status in
    # msg) and on a status 0 that reports no keyboard; each keyboard that vx63ctl
    # reported is in the failed result too, as in a good one.
    silent = os.path.join(work, 'silent-vx63ctl')
    with open(silent, 'w') as f:
        f.write('#!/bin/sh\nexit 0\n')
    os.chmod(silent, 0o755)
    malformed = os.path.join(work, 'malformed.txt')
    with open(malformed, 'w') as f:
        f.write('not a settings file\r\n')
    # A keyboard that still differs after sending, told as an earlier vx63ctl told it: a
    # line that is not JSON before the keyboard's line, which is reported all the same.
    differs = os.path.join(work, 'differs-vx63ctl')
    with open(differs, 'w') as f:
        f.write('#!/bin/sh\n'
                'echo \'still differs: key 1: keyboard "F1", file "q"\'\n'
                'echo \'{"keyboard": 1, "path": "/dev/hidraw3", "serial": "00412", "result": "failed", '
                '"check": false, "changes": [{"what": "key 1", "keyboard": "F1", "file": "q"}], '
                '"status": 12, "error": "after sending, the keyboard still differs from l.txt in 1 place."}\'\n'
                'echo \'vx63ctl: after sending, the keyboard still differs from l.txt in 1 place.\' >&2\n'
                'exit 12\n')
    os.chmod(differs, 0o755)
    # The second keyboard's state file is not a settings file: its lane fails, the first's goes on.
    lane_fails = os.path.join(work, 'not-a-state-file.txt')
    with open(lane_fails, 'w') as f:
        f.write('x\r\n')
    cases = (
        (vx63ctl, malformed, [kb1], r'malformed\.txt.*\(exit status 7\)', []),
        (silent, layout_a, [kb1], r'exited 0 but reported no keyboard', []),
        (differs, layout_a, [kb1], r'still differs from l\.txt in 1 place\. \(exit status 12\)',
         [('00412', 'failed', 12)]),
        (vx63ctl, layout_a, [kb1, lane_fails],
         r'keyboard 2: the simulated keyboard\'s state file .*not-a-state-file\.txt.*\(exit status 7\)',
         [('SIM1', 'unchanged', 0), ('SIM2', 'failed', 7)]),
    )
    for tool, src, state_files, expected, reported in cases:
        rc, out = run(['ansible', 'lanes', '-i', inventory, '-m', 'vx63_keyboard', '-a',
                       json.dumps({'src': src, 'vx63ctl': tool, 'simulate': state_files, 'each': True})],
                      env=env, cwd=work)
        # Ad hoc, the default callback prints "localhost | FAILED! => {...}".
        result = json.loads(out[out.index('{'):]) if ' => {' in out else {}
        got = [(k.get('serial'), k.get('result'), k.get('status')) for k in result.get('keyboards', [])]
        check(rc != 0 and got == reported and re.search(expected, result.get('msg', ''), re.S),
              '%s on %s: %s' % (os.path.basename(tool), os.path.basename(src), out))

    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
