#!/usr/bin/env python3
"""A site on 127.0.0.1 for the update program whose data file never ends.

    endless_site.py plain|chunked
    endless_site.py silent

Prints its port, answers the check file (version 6), then answers the data
file with a header (without a length, or chunked) and ';' in 64 KiB pieces
for as long as the client takes them (up to 256 MiB). Then prints what it
sent of that answer, 1 when the client closed the connection before the cap
(else 0), and its own send buffer, and ends.

`silent` closes every connection unanswered, as a closed port would have the
run fail at once, and prints the request line of each, until it is stopped:
the site the installed window's update run asks, which shows that it asked
nothing outside this machine.
"""
import socket
import sys

CHECK = b"[a1]\r\nchk=1\r\n[ad]\r\nnum=6\r\n"
CAP = 256 << 20


def read_request(client):
    request = b""
    while b"\r\n\r\n" not in request:
        got = client.recv(4096)
        if not got:
            break
        request += got
    return request


def main():
    chunked = sys.argv[1] == "chunked"
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    print(server.getsockname()[1], flush=True)
    while sys.argv[1] == "silent":
        client, _ = server.accept()
        print(read_request(client).split(b"\r\n", 1)[0].decode("latin-1"), flush=True)
        client.close()
    while True:
        client, _ = server.accept()
        request = read_request(client)
        if request.startswith(b"GET /chk.rar "):
            client.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(CHECK) + CHECK)
            client.close()
            continue
        # A small send buffer of a known size, counted in the bound.
        client.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 64 * 1024)
        send_buffer = client.getsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF)
        piece = b";" * 65536
        if chunked:
            piece = b"10000\r\n" + piece + b"\r\n"
        sent, closed = 0, False
        try:
            client.sendall(b"HTTP/1.1 200 OK\r\n" + (b"Transfer-Encoding: chunked\r\n" if chunked else b"") + b"\r\n")
            while sent < CAP:
                client.sendall(piece)
                sent += len(piece)
        except OSError:
            closed = True
        print(sent, int(closed), send_buffer, flush=True)
        client.close()
        return


if __name__ == "__main__":
    main()
