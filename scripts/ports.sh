# shellcheck shell=bash
# Sourced by the scripts that start test servers.
# Their listening ports are taken below the kernel's range of ephemeral
# ports: a port inside it can be taken at any moment as the local end of
# some client's connection, and a server killed and started again on its
# own port would then fail to bind.
# shellcheck disable=SC2034 # read by the scripts that source this one
EPHEMERAL_LOW=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
