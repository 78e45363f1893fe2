#!/usr/bin/python
# -*- coding: utf-8 -*-
# A thin wrapper over "vx63ctl apply --json": vx63ctl does the reading back, the
# comparing and the sending; this module only builds its command line and reads
# its JSON lines.

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: vx63_keyboard
short_description: Bring VX63 point-of-sale keyboards to a settings file
description:
  - Runs C(vx63ctl apply --json) on the managed host. vx63ctl reads the keyboard back, compares it
    with the settings file, sends only what differs and reads it back again.
  - Keys 1 to 40, key-lock positions 1 to 4 and the settings-block bytes that programming sends are
    compared. Key-lock positions 5 and 6 cannot be read back and are neither compared nor sent.
  - In check mode C(--check) is passed, so the keyboard is read back and nothing else is sent.
  - In diff mode each keyboard that differs gets a diff with one line per difference (what differs,
    a colon and its text), the keyboard's side as before and the file's side as after.
options:
  src:
    description:
      - The settings file on the managed host (404 lines, as C(vx63ctl read) or the desktop program
        saves it; a key layout with I(keys_only) only).
    type: path
    required: true
  device:
    description:
      - The keyboard to use when several are attached, by its number, path or serial number as
        C(vx63ctl list) shows them.
      - Without it and without I(each), the task fails when more than one keyboard is attached.
    type: str
  each:
    description:
      - Every attached keyboard, one result each.
    type: bool
    default: false
  keys_only:
    description:
      - The keys and key-lock positions alone; the card reader and beep settings are left as they are.
    type: bool
    default: false
  allow_empty_settings:
    description:
      - Send a settings block with every track off and both volumes 0, which vx63ctl otherwise refuses.
    type: bool
    default: false
  vx63ctl:
    description:
      - The vx63ctl program, a name looked up on the PATH or a path.
    type: path
    default: vx63ctl
  simulate:
    description:
      - Rehearsal without hardware. One simulated keyboard per state file (a settings file in which
        the simulated keyboard keeps its memory; its serial numbers are SIM1, SIM2 and so on).
    type: list
    elements: path
  trace:
    description:
      - Append every report sent to and received from the keyboards to this file, in hex.
    type: path
notes:
  - C(changed) is true when any keyboard was changed (in check mode, would be changed).
    vx63ctl exits 0 then, as it does when nothing differs.
  - Supports check mode and diff mode.
requirements:
  - vx63ctl with the apply command on the managed host
author:
  - VX63 Utility developers
'''

EXAMPLES = r'''
- name: Every keyboard of the lane holds the store's layout
  vx63_keyboard:
    src: /etc/vx63/layout.txt
    each: true

- name: The keyboard with serial number 00412 only, keys and key lock alone
  vx63_keyboard:
    src: /etc/vx63/keys.txt
    device: "00412"
    keys_only: true

- name: Rehearsal against two simulated keyboards, every report traced
  vx63_keyboard:
    src: /tmp/layout.txt
    each: true
    simulate: [/tmp/lane1.txt, /tmp/lane2.txt]
    trace: /tmp/vx63-trace.txt
'''

RETURN = r'''
keyboards:
  description:
    - One result per keyboard, in the order of C(vx63ctl list), as vx63ctl apply reports it.
    - Filled when the task fails too; empty when it failed before a keyboard was chosen (the settings
      file unusable, no keyboard attached, or several and no I(device)).
  returned: always
  type: list
  elements: dict
  sample:
    - keyboard: 1
      path: /dev/hidraw3
      serial: "00412"
      result: changed
      check: false
      changes:
        - what: key 12
          keyboard: F1
          file: Shift+a
      status: 0
      error: ""
cmd:
  description: The command line run.
  returned: always
  type: list
  elements: str
rc:
  description: vx63ctl's exit status.
  returned: always
  type: int
stderr:
  description: What vx63ctl printed on standard error (notes, and the message when it failed).
  returned: always
  type: str
'''

import json
import os

from ansible.module_utils.basic import AnsibleModule

RESULTS = ('unchanged', 'changed', 'failed')


def build_command(module, program):
    p = module.params
    cmd = [program]
    for state_file in p['simulate'] or []:
        cmd.append('--simulate=' + os.path.abspath(state_file))
    if p['trace']:
        cmd.append('--trace=' + os.path.abspath(p['trace']))
    cmd += ['apply', '--json']
    if module.check_mode:
        cmd.append('--check')
    if p['keys_only']:
        cmd.append('--keys-only')
    if p['allow_empty_settings']:
        cmd.append('--allow-empty-settings')
    if p['each']:
        cmd.append('--each')
    elif p['device'] is not None:
        cmd.append('--device=' + p['device'])
    # Absolute, so that a name such as "-" is never taken for standard input.
    cmd.append(os.path.abspath(p['src']))
    return cmd


def parse_lines(stdout):
    """The keyboards' results, and the lines that are not one."""
    keyboards = []
    others = []
    for line in stdout.splitlines():
        if not line.strip():
            continue
        try:
            item = json.loads(line)
        except ValueError:
            item = None
        if isinstance(item, dict) and item.get('result') in RESULTS:
            keyboards.append(item)
        else:
            others.append(line)
    return keyboards, others


def keyboard_diff(item, src):
    before = []
    after = []
    for change in item.get('changes') or []:
        before.append('%s: %s\n' % (change.get('what', ''), change.get('keyboard', '')))
        after.append('%s: %s\n' % (change.get('what', ''), change.get('file', '')))
    name = 'keyboard %s' % item.get('keyboard', '?')
    if item.get('serial'):
        name += ' (%s)' % item['serial']
    return {
        'before_header': name,
        'after_header': src,
        'before': ''.join(before),
        'after': ''.join(after),
    }


def main():
    module = AnsibleModule(
        argument_spec=dict(
            src=dict(type='path', required=True),
            device=dict(type='str'),
            each=dict(type='bool', default=False),
            keys_only=dict(type='bool', default=False),
            allow_empty_settings=dict(type='bool', default=False),
            vx63ctl=dict(type='path', default='vx63ctl'),
            simulate=dict(type='list', elements='path'),
            trace=dict(type='path'),
        ),
        mutually_exclusive=[('device', 'each'), ('keys_only', 'allow_empty_settings')],
        supports_check_mode=True,
    )

    program = module.params['vx63ctl']
    if os.sep not in program:
        program = module.get_bin_path(program, required=True)
    cmd = build_command(module, program)

    rc, stdout, stderr = module.run_command(cmd)
    # Every keyboard's result is reported, whether the run failed or not.
    keyboards, unreadable = parse_lines(stdout)
    changed = any(k['result'] == 'changed' for k in keyboards)
    result = dict(changed=changed, keyboards=keyboards, cmd=cmd, rc=rc, stderr=stderr)

    if rc != 0:
        msg = stderr.strip() or 'vx63ctl apply failed'
        module.fail_json(msg='%s (exit status %d)' % (msg, rc), stdout=stdout, **result)
    if unreadable:
        module.fail_json(msg='vx63ctl apply printed a line that is not a keyboard result: %s' % unreadable[0],
                         stdout=stdout, **result)
    if not keyboards:
        module.fail_json(msg='vx63ctl apply exited 0 but reported no keyboard', stdout=stdout, **result)
    failed = [k for k in keyboards if k['result'] == 'failed']
    if failed:
        module.fail_json(msg='vx63ctl apply exited 0 but reported keyboard %s failed' % failed[0].get('keyboard'),
                         stdout=stdout, **result)

    if module._diff and changed:
        src = os.path.abspath(module.params['src'])
        result['diff'] = [keyboard_diff(k, src) for k in keyboards if k.get('changes')]
    module.exit_json(**result)


if __name__ == '__main__':
    main()
