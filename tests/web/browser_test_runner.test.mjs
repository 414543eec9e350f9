// scripts/web/browser-test.mjs, which runs the web build's render tests in headless
// Chromium: the program's exit code and its two streams come back, an abort and a WebGL
// error fail the run, and a program outside the served folder is refused.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const runner = fileURLToPath(new URL('../../scripts/web/browser-test.mjs', import.meta.url));
const root = process.env.SCN_BUILD_DIR;
const fixture = process.env.SCN_BROWSER_FIXTURE;

function run(...args) {
  const result = spawnSync(process.execPath, [runner, '--root', root, ...args], { encoding: 'utf8', timeout: 120_000 });
  return { code: result.status, out: result.stdout, err: result.stderr };
}

describe('browser test runner', () => {
  test('gives the exit code and the two streams of the program', () => {
    for (const code of [0, 1, 7]) {
      const result = run(fixture, 'exit', String(code));
      assert.equal(result.code, code, result.err);
      assert.match(result.out, /^to standard output$/m);
      assert.doesNotMatch(result.out, /to standard error/);
      assert.match(result.err, /^to standard error$/m);
    }
  });

  test('fails a program that aborts', () => {
    const result = run(fixture, 'abort');
    assert.equal(result.code, 134, result.err);
    assert.match(result.err, /aborted/);
  });

  test('fails a run with a WebGL error though the program returns 0', () => {
    const result = run(fixture, 'gl-error');
    assert.equal(result.code, 1, result.err);
    assert.match(result.err, /INVALID_ENUM/);
    assert.match(result.err, /reported 1 WebGL error/);
  });

  test('refuses a program outside the served folder', () => {
    const result = run(runner);
    assert.equal(result.code, 2);
    assert.match(result.err, /is not a file inside/);
  });
});
