#!/bin/sh
# Starts a throw-away local PostgreSQL 15 (as the postgres user, never root) and
# runs the database tests against it. Used by CI after the SQLite pass.
set -e
cd "$(dirname "$0")/.."
PGBIN=/usr/lib/postgresql/15/bin
PGDIR=$(mktemp -d /tmp/kovra-pg.XXXXXX)
PORT=${KOVRA_PG_PORT:-54329}
chmod 755 "$PGDIR"
run_pg() { if [ "$(id -u)" = 0 ]; then su postgres -s /bin/sh -c "$*"; else sh -c "$*"; fi; }
[ "$(id -u)" = 0 ] && chown postgres "$PGDIR"
run_pg "$PGBIN/initdb -D $PGDIR/data -A trust -U postgres -E UTF8 >/dev/null"
run_pg "$PGBIN/pg_ctl -D $PGDIR/data -o '-k $PGDIR -p $PORT -c listen_addresses=' -l $PGDIR/log -w start >/dev/null"
trap 'run_pg "$PGBIN/pg_ctl -D $PGDIR/data -m immediate stop >/dev/null" || true; rm -rf "$PGDIR"' EXIT
export KOVRA_TEST_PG="host=$PGDIR port=$PORT user=postgres dbname=postgres"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 8 --timeout 300 -L db
